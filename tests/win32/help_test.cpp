#include <gtest/gtest.h>

#include "help.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

TEST(Help, FileBesideTheProgramComesFirstThenThePage) {
    TempFolder dir;
    EXPECT_EQ(findHelp(dir.path()).kind, HelpTarget::None);
    writeFileBytes(dir.path() + L"vorlen.html", "<html></html>");
    HelpTarget page = findHelp(dir.path());
    EXPECT_EQ(page.kind, HelpTarget::HelpPage);
    EXPECT_EQ(page.path, dir.path() + L"vorlen.html");
    writeFileBytes(dir.path() + L"VORLEN.HLP", "?_");
    HelpTarget file = findHelp(dir.path());
    EXPECT_EQ(file.kind, HelpTarget::HelpFile);
    EXPECT_EQ(file.path, dir.path() + L"VORLEN.HLP");
}

TEST(Help, WithNeitherTheMessageNamesThePageLookedFor) {
    TempFolder dir;
    ASSERT_EQ(findHelp(dir.path()).kind, HelpTarget::None);
    EXPECT_EQ(missingHelpMessage(dir.path()), L"ヘルプ " + dir.path() + L"vorlen.html が見つかりません。");
}

}  // namespace
}  // namespace vorlen::win
