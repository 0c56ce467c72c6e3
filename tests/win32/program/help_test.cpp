#include <gtest/gtest.h>

#include "win32/program/help.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

// The help of the display language first, then the other language's; the
// Japanese help file before the Japanese page.
TEST(Help, TheDisplayLanguagesHelpComesFirstThenTheOthers) {
    struct Case {
        std::vector<const wchar_t*> files;
        DisplayLanguage language;
        HelpTarget::Kind kind;
        const wchar_t* opened;
    };
    using L = DisplayLanguage;
    const Case cases[] = {
        {{}, L::Japanese, HelpTarget::Kind::None, L""},
        {{}, L::English, HelpTarget::Kind::None, L""},
        {{L"vorlen.html"}, L::Japanese, HelpTarget::Kind::HelpPage, L"vorlen.html"},
        {{L"vorlen.html", L"VORLEN.HLP"}, L::Japanese, HelpTarget::Kind::HelpFile, L"VORLEN.HLP"},
        {{L"vorlen.html", L"VORLEN.HLP", L"vorlen.en.html"}, L::Japanese, HelpTarget::Kind::HelpFile, L"VORLEN.HLP"},
        {{L"vorlen.en.html"}, L::Japanese, HelpTarget::Kind::HelpPage, L"vorlen.en.html"},
        {{L"vorlen.html", L"VORLEN.HLP", L"vorlen.en.html"}, L::English, HelpTarget::Kind::HelpPage, L"vorlen.en.html"},
        {{L"vorlen.html"}, L::English, HelpTarget::Kind::HelpPage, L"vorlen.html"},
        {{L"vorlen.html", L"VORLEN.HLP"}, L::English, HelpTarget::Kind::HelpFile, L"VORLEN.HLP"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        for (const wchar_t* f : c.files) writeFileBytes(dir.path() + f, "<html></html>");
        const HelpTarget help = findHelp(dir.path(), c.language);
        SCOPED_TRACE(testing::Message() << c.files.size() << " files, English " << (c.language == L::English));
        EXPECT_EQ(help.kind, c.kind);
        EXPECT_EQ(help.path, c.kind == HelpTarget::Kind::None ? L"" : dir.path() + c.opened);
    }
}

TEST(Help, WithNoneTheMessageNamesThePageLookedFor) {
    TempFolder dir;
    ASSERT_EQ(findHelp(dir.path(), DisplayLanguage::Japanese).kind, HelpTarget::Kind::None);
    EXPECT_EQ(missingHelpMessage(dir.path(), DisplayLanguage::Japanese),
              L"ヘルプ " + dir.path() + L"vorlen.html が見つかりません。");
    EXPECT_EQ(missingHelpMessage(dir.path(), DisplayLanguage::English),
              L"The help page " + dir.path() + L"vorlen.en.html was not found.");
}

}  // namespace
}  // namespace vorlen::win
