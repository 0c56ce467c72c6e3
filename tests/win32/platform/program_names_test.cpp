#include "win32/platform/program_names.h"

#include <gtest/gtest.h>

#include "core/utf_text.h"

namespace vorlen::win {
namespace {

TEST(SameProgramName, IgnoresCaseInEveryScript) {
    const struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u"vlc.exe", u"VLC.EXE", true},
        {u"Vlc.Exe", u"vLC.eXE", true},
        {u"ａｂｃ.exe", u"ＡＢＣ.EXE", true},  // full-width letters
        {u"σ.exe", u"Σ.exe", true},            // Greek
        {u"д.exe", u"Д.exe", true},            // Cyrillic
        {u"メモ帳.exe", u"メモ帳.EXE", true},
        {u"メモ帳.exe", u"メモ張.exe", false},
        {u"vlc.exe", u"vlc.ex", false},
        {u"vlc.exe", u"vlc.exe ", false},
        {u"", u"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameProgramName(c.a, c.b), c.same) << utf8FromUtf16(c.a) << " / " << utf8FromUtf16(c.b);
}

TEST(ProgramName, OfAProcessAndOfAWindowIsTheFileNameAlone) {
    EXPECT_TRUE(sameProgramName(programNameOfProcess(GetCurrentProcessId()), u"win32_tests.exe"))
        << utf8FromUtf16(programNameOfProcess(GetCurrentProcessId()));
    // The shell's window belongs to another process, read without waiting on it.
    HWND shell = GetShellWindow();
    if (shell) {
        EXPECT_FALSE(programNameOfWindow(shell).empty());
    }
    EXPECT_EQ(programNameOfProcess(0xFFFFFFF0), u"") << "no such process";
    EXPECT_EQ(programNameOfWindow(nullptr), u"");
}

}  // namespace
}  // namespace vorlen::win
