#include "core/dialog_template.h"

#include <gtest/gtest.h>

#include "core_seams.h"

namespace vorlen {
namespace {

void putWord(std::vector<uint8_t>& t, uint16_t w) {
    t.push_back(static_cast<uint8_t>(w & 0xFF));
    t.push_back(static_cast<uint8_t>(w >> 8));
}
void putDword(std::vector<uint8_t>& t, uint32_t d) {
    putWord(t, static_cast<uint16_t>(d & 0xFFFF));
    putWord(t, static_cast<uint16_t>(d >> 16));
}
void putString(std::vector<uint8_t>& t, const std::u16string& s) {
    for (char16_t c : s) putWord(t, c);
    putWord(t, 0);
}

struct Parts {
    uint32_t style = 0x40 | 0x80000000;  // DS_SETFONT | WS_POPUP
    std::vector<uint8_t> menu{0, 0}, windowClass{0, 0};
    std::u16string title = u"T";
    DialogFont font{u"ＭＳ Ｐゴシック", 9, 400, 0, 0x80};
};

const std::vector<uint8_t> kControls = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// An extended template as the resource compiler lays it out, with one
// control's bytes (the controls are copied as they are, not read).
std::vector<uint8_t> dialogTemplate(const Parts& p) {
    std::vector<uint8_t> t;
    putWord(t, 1);
    putWord(t, 0xFFFF);
    putDword(t, 0);  // help id
    putDword(t, 0);  // extended style
    putDword(t, p.style);
    putWord(t, 1);  // one control
    for (int i = 0; i < 4; ++i) putWord(t, 10);
    t.insert(t.end(), p.menu.begin(), p.menu.end());
    t.insert(t.end(), p.windowClass.begin(), p.windowClass.end());
    putString(t, p.title);
    if (p.style & 0x40) {
        putWord(t, p.font.points);
        putWord(t, p.font.weight);
        t.push_back(p.font.italic);
        t.push_back(p.font.charset);
        putString(t, p.font.face);
    }
    t.resize((t.size() + 3) & ~size_t{3}, 0);
    t.insert(t.end(), kControls.begin(), kControls.end());
    return t;
}

TEST(DialogTemplate, NamesAnotherFontAndKeepsEverythingElse) {
    const DialogFont shellFont{u"Tahoma", 8, 400, 0, 1}, longer{u"Segoe UI Semibold", 10, 600, 1, 0};
    Parts ordinals;
    ordinals.menu = {0xFF, 0xFF, 7, 0};
    ordinals.windowClass = {'C', 0, 'l', 0, 0, 0};
    Parts longTitle;
    longTitle.title = u"Vorlen Settings";
    for (const Parts& p : {Parts{}, ordinals, longTitle}) {
        const std::vector<uint8_t> t = dialogTemplate(p);
        ASSERT_EQ(TestSeam<DialogFont>::of(t), p.font);
        for (const DialogFont& f : {shellFont, longer}) {
            const auto changed = withDialogFont(t, f);
            ASSERT_TRUE(changed);
            EXPECT_EQ(TestSeam<DialogFont>::of(*changed), f);
            Parts expected = p;
            expected.font = f;
            EXPECT_EQ(*changed, dialogTemplate(expected)) << "the title, menu, class and controls stay";
        }
    }
}

TEST(DialogTemplate, RefusesWhatIsNoExtendedTemplateWithAFont) {
    Parts noFont;
    noFont.style = 0x80000000;
    EXPECT_FALSE(TestSeam<DialogFont>::of(dialogTemplate(noFont)));
    EXPECT_FALSE(withDialogFont(dialogTemplate(noFont), DialogFont{}));
    std::vector<uint8_t> t = dialogTemplate(Parts{});
    std::vector<uint8_t> classic = t;
    classic[2] = 0;  // no extended signature
    EXPECT_FALSE(TestSeam<DialogFont>::of(classic));
    for (size_t cut : {size_t{0}, size_t{20}, size_t{30}, size_t{40}}) {
        std::vector<uint8_t> shortened(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(withDialogFont(shortened, DialogFont{})) << cut;
    }
}

}  // namespace
}  // namespace vorlen
