#include "core/settings_file.h"

#include <gtest/gtest.h>

#include "core/profile_text.h"
#include "core/utf_text.h"
#include "changed_settings.h"

namespace vorlen {
namespace {

struct IntegerTextCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(IntegerText, ReadsSignsDecimalsAndBothHexForms) {
    const IntegerTextCase cases[] = {
        {"0", 0},
        {"12", 12},
        {"+7", 7},
        {"-5", -5},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483633", -2147483633},
        {"$0C", 12},
        {"$0c", 12},
        {"0x0C", 12},
        {"0X1F", 31},
        {"0x1F", 31},
        {"$FFFFFFFF", -1},
        {"$8000000F", -2147483633},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"$100000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12abc", std::nullopt},
        {"true", std::nullopt},
        {"yes", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
        {"-$10", std::nullopt},
        {"x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIntegerText(c.text), c.value) << '"' << c.text << '"';
}

TEST(LoadSettings, MissingFileGivesEveryDefault) {
    ProfileText empty;
    WiperSettings s = loadSettings(empty, sameIgnoringAsciiCase);
    EXPECT_EQ(s, WiperSettings{});
    EXPECT_EQ(s.BladeColor, static_cast<int32_t>(0x8000000F));
    EXPECT_EQ(s.DefKey, 81);
    EXPECT_EQ(s.DefKey2, 87);
    EXPECT_EQ(s.WaitTimer, 500);
    EXPECT_EQ(s.WPos, 1);
    EXPECT_EQ(s.BladeWidth, 6);
}

TEST(LoadSettings, ConvertsEachKindAndFallsBackPerKey) {
    ProfileText ini("[setting]\r\npos=3\r\nWPos=0x0C\r\nOffset=-5\r\n"
                    "[OPTION]\r\nClickOpen=1\r\nNoTray=yes\r\nHideWiper=2\r\nBladeColor=255\r\nWaitTimer=12abc\r\n"
                    "AllWipeTimer=\"4\"\r\nWidthAdj=  -100  \r\n"
                    "[HotKey]\r\nHotKey=1\r\nModFlag=$2\r\nDefKey=337\r\nDefKey2=-1\r\n");
    WiperSettings s = loadSettings(ini, sameIgnoringAsciiCase);
    EXPECT_EQ(s.Pos, 3);
    EXPECT_EQ(s.WPos, 12);
    EXPECT_EQ(s.Offset, 0);  // -5, held to the offset's limits
    EXPECT_TRUE(s.ClickOpen);
    EXPECT_FALSE(s.NoTray);  // "yes" is no integer text: the default
    EXPECT_TRUE(s.HideWiper);
    EXPECT_EQ(s.BladeColor, 255);
    EXPECT_EQ(s.WaitTimer, 500);
    EXPECT_EQ(s.AllWipeTimer, 4);
    EXPECT_EQ(s.WidthAdj, -100);
    EXPECT_TRUE(s.HotKey);
    EXPECT_EQ(s.ModFlag, 2);
    EXPECT_EQ(s.DefKey, 81);    // low 8 bits of 337
    EXPECT_EQ(s.DefKey2, 255);  // low 8 bits of -1
}

// The numbers that the settings dialog shows in spin edits are held to their
// limits as they are read; the others keep the meaning the dialog gives them
// (WPos through its four bits, a ModFlag outside the list as no selection),
// and the file keeps its text.
TEST(LoadSettings, HoldsTheSpinEditNumbersToTheirLimits) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        int32_t WiperSettings::*field;
        int32_t loaded;
    } cases[] = {
        {"Option", "BladeWidth", "100000", &WiperSettings::BladeWidth, 20},
        {"Option", "BladeWidth", "0", &WiperSettings::BladeWidth, 1},
        {"Option", "BladeWidth", "20", &WiperSettings::BladeWidth, 20},
        {"Setting", "Offset", "5000", &WiperSettings::Offset, 99},
        {"Setting", "Offset", "$FFFFFFFF", &WiperSettings::Offset, 0},
        {"Option", "WaitTimer", "-1", &WiperSettings::WaitTimer, 0},
        {"Option", "WaitTimer", "5000", &WiperSettings::WaitTimer, 3000},
        {"Option", "WaitTimer", "750", &WiperSettings::WaitTimer, 750},
        {"Option", "WipeWidth", "0", &WiperSettings::WipeWidth, 1},
        {"Option", "WipeWidth", "21", &WiperSettings::WipeWidth, 20},
        {"Option", "WidthAdj", "-2147483648", &WiperSettings::WidthAdj, -100},
        {"Option", "WidthAdj", "101", &WiperSettings::WidthAdj, 100},
        {"Option", "AllWipeTimer", "0", &WiperSettings::AllWipeTimer, 1},
        {"Option", "AllWipeTimer", "60", &WiperSettings::AllWipeTimer, 10},
        {"Setting", "WPos", "17", &WiperSettings::WPos, 17},
        {"Setting", "WPos", "-1", &WiperSettings::WPos, -1},
        {"HotKey", "ModFlag", "3", &WiperSettings::ModFlag, 3},
        {"HotKey", "ModFlag2", "-7", &WiperSettings::ModFlag2, -7},
        {"Setting", "Pos", "9", &WiperSettings::Pos, 9},
        {"Option", "BladeColor", "-1", &WiperSettings::BladeColor, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        ProfileText ini;
        ini.write(c.section, c.key, c.text);
        const std::string text = ini.text();
        WiperSettings expected;
        expected.*c.field = c.loaded;
        EXPECT_EQ(loadSettings(ini, sameIgnoringAsciiCase), expected);
        EXPECT_EQ(ini.text(), text);
    }
}

TEST(SaveSettings, FirstSaveWritesThreeSectionsInKeyOrder) {
    ProfileText ini;
    saveSettings(ini, WiperSettings{});
    EXPECT_EQ(
        ini.text(),
        "[Setting]\r\nPos=0\r\nWPos=1\r\nOffset=0\r\n\r\n"
        "[Option]\r\nClickOpen=0\r\nNoTray=0\r\nWipeWidth=1\r\nWidthAdj=0\r\nBladeWidth=6\r\n"
        "BladeColor=-2147483633\r\nHideWiper=0\r\nWaitTimer=500\r\nAllWipe=0\r\nAllWipeTimer=1\r\nLanguage=auto\r\n\r\n"
        "[HotKey]\r\nHotKey=0\r\nModFlag=0\r\nDefKey=81\r\nHotKey2=0\r\nModFlag2=0\r\nDefKey2=87\r\n");
}

TEST(SaveSettings, RoundTripsEveryValueAndKeepsForeignLines) {
    WiperSettings atTheEnds = settingsWithEveryValueChanged();
    atTheEnds.WPos = 15;
    atTheEnds.Offset = 99;
    atTheEnds.WipeWidth = 20;
    atTheEnds.WidthAdj = -100;
    atTheEnds.BladeWidth = 20;
    atTheEnds.WaitTimer = 3000;
    atTheEnds.AllWipeTimer = 10;
    atTheEnds.ModFlag = -1;
    atTheEnds.DefKey2 = 0;
    for (const WiperSettings& s : {settingsWithEveryValueChanged(), atTheEnds}) {
        ProfileText ini("; written by hand\r\n[Option]\r\nColour=blue\r\nbladewidth=3\r\n");
        saveSettings(ini, s);
        EXPECT_EQ(loadSettings(ini, sameIgnoringAsciiCase), s);
        std::string text = ini.text();
        const std::string start = "; written by hand\r\n[Option]\r\nColour=blue\r\nbladewidth=" +
                                  std::to_string(s.BladeWidth) + "\r\n";
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_EQ(text.find("BladeWidth="), std::string::npos) << "the existing key is replaced, not added";
    }
}

// The display language is chosen by a word; a word Vorlen does not know
// means auto, as does a missing key, so that files without it behave as before.
TEST(LoadSettings, ReadsTheLanguageWord) {
    struct Case {
        const char* line;
        LanguageSetting language;
    };
    for (const Case& c :
         {Case{"Language=ja", LanguageSetting::Japanese}, Case{"language=JA", LanguageSetting::Japanese},
          Case{"Language= en ", LanguageSetting::English}, Case{"Language=\"En\"", LanguageSetting::English},
          Case{"Language=auto", LanguageSetting::Auto}, Case{"Language=fr", LanguageSetting::Auto},
          Case{"Language=english", LanguageSetting::Auto}, Case{"Language=", LanguageSetting::Auto},
          Case{"Languages=en", LanguageSetting::Auto}}) {
        ProfileText ini(std::string("[Option]\r\n") + c.line + "\r\n");
        EXPECT_EQ(loadSettings(ini, sameIgnoringAsciiCase).Language, c.language) << c.line;
    }
}

TEST(SaveSettings, WritesTheLanguageInPlaceAndKeepsTheOrderOfTheFile) {
    ProfileText ini("[Option]\r\nLanguage=fr\r\nNoTray=1\r\nMine=x\r\n");
    WiperSettings s = loadSettings(ini, sameIgnoringAsciiCase);
    s.Language = LanguageSetting::Japanese;
    saveSettings(ini, s);
    EXPECT_EQ(ini.text().rfind("[Option]\r\nLanguage=ja\r\nNoTray=1\r\nMine=x\r\n", 0), 0u) << ini.text();
    for (LanguageSetting l : {LanguageSetting::Auto, LanguageSetting::Japanese, LanguageSetting::English}) {
        s.Language = l;
        saveSettings(ini, s);
        EXPECT_EQ(loadSettings(ini, sameIgnoringAsciiCase).Language, l) << ini.text();
    }
}

// The excluded programs live in a section of their own, a key for each; a
// hand-edited section is read whatever its keys are called, and its junk is
// dropped.
TEST(ExcludedProgramsSection, ReadsTheNamesAndSkipsJunk) {
    const struct {
        const char* section;
        std::vector<std::u16string> names;
    } cases[] = {
        {"", {}},
        {"[ExcludedPrograms]\r\nProgram1=vlc.exe\r\nProgram2=notepad.exe\r\n", {u"vlc.exe", u"notepad.exe"}},
        {"[excludedprograms]\r\nProgram7=vlc.exe\r\nanything= \"C:\\Apps\\Putty.exe\" \r\n",
         {u"vlc.exe", u"Putty.exe"}},
        {"[ExcludedPrograms]\r\nProgram1=\r\nProgram2=   \r\n; a comment=x.exe\r\njust a line\r\n=orphan.exe\r\n"
         "Program3=vlc.exe\r\nProgram4=VLC.EXE\r\nProgram5=C:\\x\\\r\nProgram6=a\x01b.exe\r\n",
         {u"vlc.exe"}},
        {"[ExcludedPrograms]\r\nProgram1=\xe3\x83\xa1\xe3\x83\xa2\xe5\xb8\xb3.exe\r\nProgram2=bad\xff.exe\r\n",
         {u"メモ帳.exe", u"bad\xFFFD.exe"}},
    };
    for (const auto& c : cases) {
        ProfileText ini(std::string("[Option]\r\nNoTray=1\r\n") + c.section);
        EXPECT_EQ(loadSettings(ini, sameIgnoringAsciiCase).ExcludedPrograms, c.names) << c.section;
    }
}

TEST(ExcludedProgramsSection, ThousandsOfLinesKeepTheFirstNamesUpToTheLimit) {
    std::string text = "[ExcludedPrograms]\r\n";
    for (int i = 0; i < 5000; ++i) {
        text += "Program" + std::to_string(i) + "=p" + std::to_string(i % 3000) + ".exe\r\n";
        text += "Junk" + std::to_string(i) + "=" + std::string(300, 'x') + "\r\n";
    }
    ProfileText ini(text);
    const auto names = loadSettings(ini, sameIgnoringAsciiCase).ExcludedPrograms;
    ASSERT_EQ(names.size(), kMaxExcludedPrograms);
    EXPECT_EQ(names.back(), u"p255.exe");
}

TEST(ExcludedProgramsSection, SavingRewritesItsKeysAndKeepsTheRest) {
    const struct {
        const char* before;
        std::vector<std::u16string> names;
        const char* after;
    } cases[] = {
        // No names add no section to a file that has none.
        {"[Mine]\r\nx=1\r\n", {}, "[Mine]\r\nx=1\r\n"},
        {"[Mine]\r\nx=1\r\n",
         {u"vlc.exe", u"メモ帳.exe"},
         "[Mine]\r\nx=1\r\n\r\n[ExcludedPrograms]\r\nProgram1=vlc.exe\r\nProgram2=\xe3\x83\xa1\xe3\x83\xa2\xe5\xb8\xb3.exe\r\n"},
        // Every key of the section gives way, whatever its name; comments stay.
        {"[ExcludedPrograms]\r\n; mine\r\nProgram9=a.exe\r\nother=b.exe\r\n\r\n[Mine]\r\nx=1\r\n",
         {u"c.exe"},
         "[ExcludedPrograms]\r\n; mine\r\nProgram1=c.exe\r\n\r\n[Mine]\r\nx=1\r\n"},
        {"[ExcludedPrograms]\r\nProgram1=a.exe\r\nProgram2=b.exe\r\n", {}, "[ExcludedPrograms]\r\n"},
    };
    for (const auto& c : cases) {
        ProfileText ini(c.before);
        ASSERT_TRUE(ini.writeSection(kExcludedProgramsSection, kExcludedProgramKey, [&] {
            std::vector<std::string> v;
            for (const auto& n : c.names) v.push_back(utf8FromUtf16(n));
            return v;
        }()));
        EXPECT_EQ(ini.text(), c.after);
        WiperSettings s;
        s.ExcludedPrograms = c.names;
        ProfileText whole(c.before);
        saveSettings(whole, s);
        EXPECT_EQ(loadSettings(whole, sameIgnoringAsciiCase).ExcludedPrograms, c.names) << whole.text();
    }
}

// A store that refuses the nth write, to show where saving stops.
class RefusingStore : public ProfileText {
public:
    explicit RefusingStore(int refuseAt) : refuseAt_(refuseAt) {}
    bool write(const char* section, const char* key, const std::string& value) override {
        if (writes_++ == refuseAt_) return false;
        return ProfileText::write(section, key, value);
    }

private:
    int refuseAt_;
    int writes_ = 0;
};

TEST(SaveSettings, RefusedWriteStopsAtThatKey) {
    RefusingStore store(3);  // ClickOpen, the fourth key
    try {
        saveSettings(store, WiperSettings{});
        FAIL() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), "ClickOpen");
    }
    EXPECT_EQ(store.text(), "[Setting]\r\nPos=0\r\nWPos=1\r\nOffset=0\r\n");
}

}  // namespace
}  // namespace vorlen
