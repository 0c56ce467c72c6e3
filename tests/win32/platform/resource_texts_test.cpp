// The texts of both languages as the program's resources hold them.
#include "win32/platform/resource_texts.h"

#include <gtest/gtest.h>

#include "core/hot_key_rules.h"

namespace vorlen::win {
namespace {

using L = DisplayLanguage;

TEST(ResourceTexts, EveryTextIsThereInBothLanguages) {
    for (TextId id = 0; id < kTextCount; ++id) {
        const std::wstring japanese = ResourceTexts(L::Japanese).wide(id), english = ResourceTexts(L::English).wide(id);
        EXPECT_FALSE(japanese.empty()) << "no Japanese text " << id;
        EXPECT_FALSE(english.empty()) << "no English text " << id;
        EXPECT_NE(japanese, english) << id;
        // Line breaks are carriage returns, not the script's escapes.
        for (const std::wstring& t : {japanese, english}) EXPECT_EQ(t.find(L'\\'), std::wstring::npos) << id;
    }
    EXPECT_EQ(ResourceTexts(L::Japanese).wide(kTextCount), L"") << "a text beyond the ids";
}

// The Japanese sentences are those Vorlen has always shown.
TEST(ResourceTexts, HotKeyRefusalsInBothLanguages) {
    const HotKeyCombination allWipe{100, 2, 'Q'}, open{101, 2, 'Q'}, oddKey{101, 6, 0xC0};
    const std::vector<RefusedHotKey> refused{{allWipe, HotKeyRefusal::TakenElsewhere},
                                             {open, HotKeyRefusal::SameAsOtherHotKey},
                                             {oddKey, HotKeyRefusal::TakenElsewhere}};
    EXPECT_EQ(hotKeyRefusalMessage(refused, ResourceTexts(L::Japanese)),
              "ホットキー Ctrl+Q は他のプログラムが使っているため登録できません。\n"
              "ホットキー Ctrl+Q はもう一方のホットキーと同じため登録できません。\n"
              "ホットキー Ctrl+Shift+キーコード 192 は他のプログラムが使っているため登録できません。");
    EXPECT_EQ(
        hotKeyRefusalMessage(refused, ResourceTexts(L::English)),
        "The All Wipe hot key, Ctrl+Q, cannot be registered: another program uses it.\n"
        "The hot key that steps the blade in, Ctrl+Q, cannot be registered: the All Wipe hot key already has it.\n"
        "The hot key that steps the blade in, Ctrl+Shift+key code 192, cannot be registered: another program "
        "uses it.");
}

TEST(ResourceTexts, TheSettingNamesTheLanguageOrLeavesItToWindows) {
    EXPECT_EQ(displayLanguageFor(LanguageSetting::Japanese), L::Japanese);
    EXPECT_EQ(displayLanguageFor(LanguageSetting::English), L::English);
    const bool windowsJapanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    EXPECT_EQ(displayLanguageFor(LanguageSetting::Auto), windowsJapanese ? L::Japanese : L::English);
}

}  // namespace
}  // namespace vorlen::win
