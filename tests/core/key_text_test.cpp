#include "core/key_text.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(KeyText, FullWidthLettersAndDigitsStandForTheirAsciiKeys) {
    struct Case {
        char16_t typed;
        std::optional<char16_t> taken;
    } cases[] = {
        // What an input method for Japanese gives: the key of the same letter or digit.
        {u'Ｑ', u'Q'}, {u'ｑ', u'Q'}, {u'Ａ', u'A'}, {u'Ｚ', u'Z'}, {u'ａ', u'A'}, {u'ｚ', u'Z'},
        {u'０', u'0'}, {u'３', u'3'}, {u'９', u'9'},
        // One byte: as it is (the edit makes letters capitals).
        {u'Q', u'Q'}, {u'q', u'q'}, {u'7', u'7'}, {u'\b', u'\b'}, {u'\u00C4', u'\u00C4'}, {u'\u00FF', u'\u00FF'},
        // The full-width signs beside the letters and digits, and anything else beyond one byte: no key.
        {u'／', std::nullopt}, {u'：', std::nullopt}, {u'＠', std::nullopt}, {u'［', std::nullopt},
        {u'｀', std::nullopt}, {u'｛', std::nullopt}, {u'！', std::nullopt}, {u'あ', std::nullopt},
        {u'ｱ', std::nullopt}, {u'\u0100', std::nullopt}, {u'\u3000', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCharOf(c.typed), c.taken) << std::hex << unsigned{c.typed};
}

TEST(KeyText, TheKeyOfATextIsItsFirstCharacterAsAKeyEditTakesIt) {
    struct Case {
        std::u16string text;
        std::optional<uint8_t> key;
    } cases[] = {
        {u"QW", 'Q'}, {u"Ｑ", 'Q'}, {u"ｗＱ", 'W'}, {u"７", '7'}, {u"\u00C4", 0xC4},
        {u"", std::nullopt}, {u"あQ", std::nullopt}, {u"＋", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromText(c.text), c.key) << c.text.size();
}

TEST(KeyText, AKeyCodeShowsAsItsOneCharacter) {
    EXPECT_EQ(keyTextFor('Q'), u"Q");
    EXPECT_EQ(keyTextFor(0xC4), u"\u00C4");
    EXPECT_EQ(keyTextFor(0), u"");
}

}  // namespace
}  // namespace vorlen
