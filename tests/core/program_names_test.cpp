#include "core/program_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf_text.h"

namespace vorlen {
namespace {

std::string shown(std::u16string_view s) { return utf8FromUtf16(s); }

TEST(ProgramFileName, KeepsTheFileNameOfWhatWasTyped) {
    const struct {
        std::u16string typed;
        std::optional<std::u16string> name;
    } cases[] = {
        {u"vlc.exe", u"vlc.exe"},
        {u"VLC.EXE", u"VLC.EXE"},  // the case is kept for showing
        {u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe", u"vlc.exe"},
        {u"\"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe\"", u"vlc.exe"},  // as Explorer copies a path
        {u"c:/tools/putty.exe", u"putty.exe"},
        {u"D:notepad.exe", u"notepad.exe"},
        {u"\\\\server\\share\\app.exe", u"app.exe"},
        {u"  notepad.exe\t", u"notepad.exe"},
        {u"\x3000メモ帳.exe\x3000", u"メモ帳.exe"},  // Japanese names, full-width blanks around
        {u"my program.exe", u"my program.exe"},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"C:\\Windows\\", std::nullopt},  // a folder names no program
        {u"\"\"", std::nullopt},
        {u"bad\x01name.exe", std::nullopt},
        {u"line\nbreak.exe", std::nullopt},
        {u"tab\tinside.exe", std::nullopt},
        {u"c1\x85.exe", std::nullopt},
        {u"what?.exe", std::nullopt},
        {u"a|b.exe", std::nullopt},
        {std::u16string(255, u'a'), std::u16string(255, u'a')},
        {std::u16string(256, u'a'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(programFileName(c.typed), c.name) << shown(c.typed);
}

// Stands for the platform's comparison, which folds every script: here the
// full-width Latin capitals too, to show that the comparison is the one given.
bool sameFoldingFullWidth(std::u16string_view a, std::u16string_view b) {
    const auto fold = [](char16_t c) -> char16_t {
        if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
        if (c >= u'Ａ' && c <= u'Ｚ') return static_cast<char16_t>(c - u'Ａ' + u'ａ');
        return c;
    };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

TEST(ExcludedPrograms, ListsAProgramWhateverItsCase) {
    const std::vector<std::u16string> names{u"vlc.exe", u"メモ帳.exe", u"ＡＢＣ.exe"};
    const struct {
        std::u16string program;
        SameProgramName same;
        bool listed;
    } cases[] = {
        {u"vlc.exe", sameIgnoringAsciiCase, true},     {u"VLC.EXE", sameIgnoringAsciiCase, true},
        {u"Vlc.Exe", sameIgnoringAsciiCase, true},     {u"vlc", sameIgnoringAsciiCase, false},
        {u"vlc.exe ", sameIgnoringAsciiCase, false},   {u"xvlc.exe", sameIgnoringAsciiCase, false},
        {u"メモ帳.exe", sameIgnoringAsciiCase, true},  {u"メモ帳.EXE", sameIgnoringAsciiCase, true},
        {u"ａｂｃ.exe", sameIgnoringAsciiCase, false},  // ASCII folding alone does not reach it
        {u"ａｂｃ.exe", sameFoldingFullWidth, true},    // the platform's comparison does
        {u"", sameIgnoringAsciiCase, false},            // a name not read lists nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ((ExcludedPrograms{names, c.same}.lists(c.program)), c.listed) << shown(c.program);
    EXPECT_FALSE(ExcludedPrograms{}.lists(u"vlc.exe"));
}

TEST(ExcludedPrograms, AddingTakesTheFileNameOnceAndRefusesJunk) {
    std::vector<std::u16string> list;
    const struct {
        std::u16string typed;
        bool added;
    } steps[] = {
        {u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe", true},
        {u"VLC.exe", false},  // the same program
        {u"D:\\other\\vlc.exe", false},
        {u"notepad.exe", true},
        {u"", false},
        {u"bad\x7fname.exe", false},
        {u"メモ帳.exe", true},
    };
    for (const auto& s : steps) EXPECT_EQ(addProgram(list, s.typed, sameIgnoringAsciiCase), s.added) << shown(s.typed);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"vlc.exe", u"notepad.exe", u"メモ帳.exe"}));
}

TEST(ExcludedPrograms, ReadingSkipsJunkAndKeepsAFewHundred) {
    const std::vector<std::u16string> values{
        u"",     u"  ", u"vlc.exe", u"VLC.EXE", u"bad\x01.exe", u"c:\\x\\a.exe", u"a.exe", std::u16string(4000, u'x'),
        u"b.exe"};
    EXPECT_EQ(programListFrom(values, sameIgnoringAsciiCase),
              (std::vector<std::u16string>{u"vlc.exe", u"a.exe", u"b.exe"}));

    std::vector<std::u16string> thousands;
    for (int i = 0; i < 5000; ++i) thousands.push_back(u"p" + utf16FromUtf8(std::to_string(i)) + u".exe");
    const auto kept = programListFrom(thousands, sameIgnoringAsciiCase);
    ASSERT_EQ(kept.size(), kMaxExcludedPrograms);
    EXPECT_EQ(kept.front(), u"p0.exe");
    EXPECT_EQ(kept.back(), u"p255.exe");
    std::vector<std::u16string> full = kept;
    EXPECT_FALSE(addProgram(full, u"one-more.exe", sameIgnoringAsciiCase));
}

TEST(UtfText, RoundTripsAndReplacesWhatIsNoCharacter) {
    const std::u16string text = u"メモ帳 vlc.exe \U0001F600";
    EXPECT_EQ(utf16FromUtf8(utf8FromUtf16(text)), text);
    EXPECT_EQ(utf16FromUtf8("a\xff"
                            "b"),
              u"a\xFFFD"
              "b");
    EXPECT_EQ(utf16FromUtf8("\xe3\x81"), u"\xFFFD\xFFFD");  // cut short
    EXPECT_EQ(utf16FromUtf8("\xc0\xaf"), u"\xFFFD\xFFFD");  // overlong
    EXPECT_EQ(utf8FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone surrogate
}

}  // namespace
}  // namespace vorlen
