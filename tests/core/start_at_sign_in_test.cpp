#include "core/start_at_sign_in.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

using Bytes = std::vector<uint8_t>;
using Run = StartupWrites::Run;
using Mark = StartupWrites::Mark;

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(StartAtSignInTest, TheProgramOfARunValueIsItsQuotedPartElseTheWhole) {
    struct Case {
        std::u16string_view run, program;
    };
    const Case cases[] = {
        {u"\"C:\\Apps\\Vorlen\\Vorlen.exe\"", u"C:\\Apps\\Vorlen\\Vorlen.exe"},
        {u"  \"C:\\My Apps\\Vorlen.exe\"  ", u"C:\\My Apps\\Vorlen.exe"},
        {u"\"C:\\My Apps\\Vorlen.exe\" /s", u"C:\\My Apps\\Vorlen.exe"},
        {u"\"C:\\Vorlen.exe", u"C:\\Vorlen.exe"},
        {u"C:\\Apps\\Vorlen.exe", u"C:\\Apps\\Vorlen.exe"},
        {u" %LOCALAPPDATA%\\Vorlen.exe ", u"%LOCALAPPDATA%\\Vorlen.exe"},
        {u"\"\"", u""},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(narrow(programOfRunValue(c.run)), narrow(c.program)) << narrow(c.run);
    EXPECT_EQ(narrow(runValueFor(u"C:\\My Apps\\Vorlen.exe")), "\"C:\\My Apps\\Vorlen.exe\"");
}

TEST(StartAtSignInTest, MarksAreTheStartupAppsLists) {
    EXPECT_EQ(enabledMark(), (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(disabledMark(0x01D93BC88D430DD4ull), (Bytes{3, 0, 0, 0, 0xD4, 0x0D, 0x43, 0x8D, 0xC8, 0x3B, 0xD9, 0x01}));
    struct Case {
        std::optional<Bytes> mark;
        bool disabled;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {Bytes{}, false},
        {enabledMark(), false},
        {Bytes{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {disabledMark(1), true},
        {Bytes{3}, true},
        {Bytes{7, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {Bytes{1, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markedDisabled(c.mark), c.disabled) << (c.mark && !c.mark->empty() ? int(c.mark->front()) : -1);
}

const std::u16string kHere = u"\"C:\\Apps\\Vorlen.exe\"";

TEST(StartAtSignInTest, TheCheckMarkAndWhatAClickWrites) {
    struct Case {
        const char* what;
        StartupEntries entries;
        bool runStartsThisProgram;
        bool checked;
        StartupWrites click;  // what clicking the item writes: on when unchecked, off when checked
    };
    const Case cases[] = {
        {"nothing there", {}, false, false, {Run::WriteThisProgram, Mark::Keep}},
        {"a stray enabled mark",
         {std::nullopt, enabledMark(), false},
         false,
         false,
         {Run::WriteThisProgram, Mark::Keep}},
        {"a stray disabled mark",
         {std::nullopt, disabledMark(9), false},
         false,
         false,
         {Run::WriteThisProgram, Mark::Enabled}},
        {"the portable copy's value", {kHere, std::nullopt, false}, true, true, {Run::Remove, Mark::Keep}},
        {"the portable copy's value, marked on",
         {kHere, enabledMark(), false},
         true,
         true,
         {Run::Remove, Mark::Remove}},
        {"the portable copy's value, marked off",
         {kHere, disabledMark(9), false},
         true,
         false,
         {Run::WriteThisProgram, Mark::Enabled}},
        {"a value for a copy elsewhere",
         {u"\"D:\\Old\\Vorlen.exe\"", std::nullopt, false},
         false,
         false,
         {Run::WriteThisProgram, Mark::Keep}},
        {"the installer's value", {kHere, std::nullopt, true}, true, true, {Run::Keep, Mark::Disabled}},
        {"the installer's value, marked on", {kHere, Bytes{6, 0, 0, 0}, true}, true, true, {Run::Keep, Mark::Disabled}},
        {"the installer's value, marked off",
         {kHere, disabledMark(9), true},
         true,
         false,
         {Run::WriteThisProgram, Mark::Enabled}},
        {"the installer's value for the installed copy, seen from a portable one",
         {kHere, std::nullopt, true},
         false,
         false,
         {Run::WriteThisProgram, Mark::Keep}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsAtSignIn(c.entries, c.runStartsThisProgram), c.checked) << c.what;
        const StartupWrites w = writesToStart(!c.checked, c.entries);
        EXPECT_EQ(w, c.click) << c.what << ": run " << static_cast<int>(w.run) << ", mark " << static_cast<int>(w.mark);
    }
}

TEST(StartAtSignInTest, TurningOffWhatIsNotThereWritesNothing) {
    EXPECT_EQ(writesToStart(false, {}), (StartupWrites{Run::Keep, Mark::Keep}));
    EXPECT_EQ(writesToStart(false, {std::nullopt, std::nullopt, true}), (StartupWrites{Run::Keep, Mark::Keep}));
}

}  // namespace
}  // namespace vorlen
