// The spin edit on its own: an edit and its arrows on a plain parent.
#include "win32/ui/spin_edit.h"

#include <gtest/gtest.h>

#include "win32/platform/handles.h"
#include "win32/platform/text.h"

namespace vorlen::win {
namespace {

class SpinEditAlone : public ::testing::Test {
public:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&icc);
        parent = WindowHandle(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                              GetModuleHandleW(nullptr), nullptr));
        edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 10, 10, 60, 21, parent.get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD, 70, 10, 15, 21, parent.get(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        spin.attach(edit, arrows, SpinRange{1, 20, 1, 2}, 6, [] {});
    }

    WindowHandle parent;
    HWND edit = nullptr, arrows = nullptr;
    SpinEdit spin;
};

// The fields are too narrow for margins; a new font, as a change of the
// display's DPI brings, must not bring them back. (The system leaves the
// margins alone in a field too narrow for them, so this one is wide.)
TEST_F(SpinEditAlone, KeepsItsTextWithoutMarginsUnderANewFont) {
    EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), 0);
    FontHandle font(CreateFontW(-18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), 0);
    EXPECT_EQ(windowText(edit), L"6");
}

TEST_F(SpinEditAlone, LetsGoOfItsEditWhenTheEditGoes) {
    DestroyWindow(edit);
    EXPECT_EQ(spin.edit(), nullptr);
    EXPECT_EQ(spin.arrows(), nullptr);
}

}  // namespace
}  // namespace vorlen::win
