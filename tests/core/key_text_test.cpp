#include "core/key_text.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(KeyText, OnlyLettersAndDigitsAreTakenAsKeys) {
    struct Case {
        char16_t typed;
        std::optional<char16_t> taken;
    } cases[] = {
        // Capitals and digits as they are; small letters as their capitals.
        {u'Q', u'Q'},
        {u'A', u'A'},
        {u'Z', u'Z'},
        {u'0', u'0'},
        {u'7', u'7'},
        {u'9', u'9'},
        {u'q', u'Q'},
        {u'a', u'A'},
        {u'z', u'Z'},
        // What an input method for Japanese gives: the key of the same letter or digit.
        {u'Ｑ', u'Q'},
        {u'ｑ', u'Q'},
        {u'Ａ', u'A'},
        {u'Ｚ', u'Z'},
        {u'ａ', u'A'},
        {u'ｚ', u'Z'},
        {u'０', u'0'},
        {u'３', u'3'},
        {u'９', u'9'},
        // Signs of one byte, whose codes name other keys ("!" Page Up, "." Delete, "%" Left).
        {u'!', std::nullopt},
        {u'.', std::nullopt},
        {u'%', std::nullopt},
        {u' ', std::nullopt},
        {u'/', std::nullopt},
        {u':', std::nullopt},
        {u'@', std::nullopt},
        {u'[', std::nullopt},
        {u'`', std::nullopt},
        {u'{', std::nullopt},
        {u'~', std::nullopt},
        {u'\u00C4', std::nullopt},
        {u'\u00E4', std::nullopt},
        {u'\u00FF', std::nullopt},
        {u'\u00A0', std::nullopt},
        // The full-width signs beside the letters and digits, and anything else beyond one byte: no key.
        {u'／', std::nullopt},
        {u'：', std::nullopt},
        {u'＠', std::nullopt},
        {u'［', std::nullopt},
        {u'｀', std::nullopt},
        {u'｛', std::nullopt},
        {u'！', std::nullopt},
        {u'あ', std::nullopt},
        {u'ｱ', std::nullopt},
        {u'\u0100', std::nullopt},
        {u'\u3000', std::nullopt},
        // The control characters are no key either: they edit.
        {u'\b', std::nullopt},
        {u'\x16', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCharOf(c.typed), c.taken) << std::hex << unsigned{c.typed};
}

TEST(KeyText, BackspaceAndTheCtrlKeysEditTheText) {
    struct Case {
        char16_t typed;
        bool edits;
    } cases[] = {
        {u'\b', true},   {u'\x01', true}, {u'\x03', true},    {u'\x16', true},    {u'\x18', true},
        {u'\x1A', true}, {u'\r', true},   {u'\x1F', true},    {u'\x7F', true},    {u' ', false},
        {u'Q', false},   {u'!', false},   {u'\u0080', false}, {u'\u00FF', false}, {u'Ｑ', false},
    };
    for (const auto& c : cases) EXPECT_EQ(editsKeyText(c.typed), c.edits) << std::hex << unsigned{c.typed};
}

TEST(KeyText, TheKeyOfATextIsItsFirstCharacterAsAKeyEditTakesIt) {
    struct Case {
        std::u16string text;
        std::optional<uint8_t> key;
    } cases[] = {
        {u"QW", 'Q'},
        {u"Ｑ", 'Q'},
        {u"ｗＱ", 'W'},
        {u"７", '7'},
        {u"q", 'Q'},
        {u"", std::nullopt},
        {u"あQ", std::nullopt},
        {u"＋", std::nullopt},
        // A key read from the file that shows as a sign: the text names no key, and the stored one stays.
        {u"!", std::nullopt},
        {u"\u00C4", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromText(c.text), c.key) << c.text.size();
}

TEST(KeyText, AKeyCodeShowsAsItsOneCharacter) {
    EXPECT_EQ(keyTextFor('Q'), u"Q");
    // Codes that are no letter or digit, as the file may hold them, show as they stand.
    EXPECT_EQ(keyTextFor(33), u"!");
    EXPECT_EQ(keyTextFor(0xC4), u"\u00C4");
    EXPECT_EQ(keyTextFor(0), u"");
}

}  // namespace
}  // namespace vorlen
