#include "core/texts.h"

#include <gtest/gtest.h>

#include "fake_texts.h"

namespace vorlen {
namespace {

using L = DisplayLanguage;
using S = LanguageSetting;

TEST(DisplayLanguage, FollowsTheUsersLanguageUnlessTheSettingNamesOne) {
    struct Case {
        S setting;
        uint16_t userLanguage;
        L language;
    };
    const Case cases[] = {
        {S::Auto, 0x0411, L::Japanese},  // Japanese (Japan)
        {S::Auto, 0x0011, L::Japanese},  // Japanese, no country
        {S::Auto, 0x0409, L::English},    {S::Auto, 0x0809, L::English},      {S::Auto, 0x0407, L::English},
        {S::Auto, 0x0412, L::English},  // Korean shares no bits that matter with Japanese
        {S::Auto, 0x0000, L::English},    {S::Japanese, 0x0409, L::Japanese}, {S::Japanese, 0x0411, L::Japanese},
        {S::English, 0x0411, L::English}, {S::English, 0x0409, L::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDisplayLanguage(c.setting, c.userLanguage), c.language)
            << languageSettingText(c.setting) << " " << std::hex << c.userLanguage;
}

TEST(DisplayLanguage, SettingWordsRoundTrip) {
    for (S s : {S::Auto, S::Japanese, S::English}) EXPECT_EQ(parseLanguageSetting(languageSettingText(s)), s);
    EXPECT_STREQ(languageSettingText(S::Japanese), "ja");
    EXPECT_STREQ(languageSettingText(S::English), "en");
    EXPECT_STREQ(languageSettingText(S::Auto), "auto");
}

// Each language's texts lie in a range of string ids of their own: no id is
// both a Japanese and an English text.
TEST(Texts, LanguagesHaveRangesOfTheirOwn) {
    const int lastJapanese = stringId(L::Japanese, kTextCount - 1), firstEnglish = stringId(L::English, 0);
    const int firstJapanese = stringId(L::Japanese, 0), lastEnglish = stringId(L::English, kTextCount - 1);
    EXPECT_TRUE(lastJapanese < firstEnglish || lastEnglish < firstJapanese);
    // A string table's block holds sixteen ids: no block holds texts of both languages.
    EXPECT_NE(lastJapanese / 16, firstEnglish / 16);
}

TEST(Texts, FillsInTheValue) {
    class Fixed : public Texts {
    public:
        std::string text(TextId) const override { return "ヘルプ %1 が見つかりません。"; }
    };
    EXPECT_EQ(Fixed().textWith(TEXT_HELP_MISSING, "C:\\a%1b.html"), "ヘルプ C:\\a%1b.html が見つかりません。");
    EXPECT_EQ(FakeTexts().textWith(TEXT_MENU_EXIT, "x"), FakeTexts::said(TEXT_MENU_EXIT, "x"));
}

TEST(Texts, FillsInTwoValuesInEitherOrderWhateverTheyHold) {
    class Fixed : public Texts {
    public:
        explicit Fixed(std::string pattern) : pattern_(std::move(pattern)) {}
        std::string text(TextId) const override { return pattern_; }
        std::string pattern_;
    };
    EXPECT_EQ(Fixed("%1 に（%2）").textWith(TEXT_JOURNAL_NOT_WRITTEN, "C:\%2", "%1 is no program"),
              "C:\%2 に（%1 is no program）");
    EXPECT_EQ(Fixed("(%2) in %1").textWith(TEXT_JOURNAL_NOT_WRITTEN, "C:\%2", "%1 is no program"),
              "(%1 is no program) in C:\%2");
}

}  // namespace
}  // namespace vorlen
