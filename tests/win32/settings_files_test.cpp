#include <gtest/gtest.h>

#include "profile_file.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

TEST(SettingsFiles, BesideAWritableProgram) {
    TempFolder program, user;
    SettingsFiles files(program.path(), user.path() + L"Vorlen\\");
    EXPECT_EQ(files.loadPath(), program.path() + L"Vorlen.ini");
    EXPECT_EQ(files.savePath(), program.path() + L"Vorlen.ini");
    EXPECT_EQ(GetFileAttributesW((user.path() + L"Vorlen").c_str()), INVALID_FILE_ATTRIBUTES)
        << "nothing is made in the user's folder";
}

TEST(SettingsFiles, InTheUsersFolderWhenTheProgramsCannotBeWritten) {
    TempFolder user;
    // A folder that cannot be written: it does not exist. (A read-only folder
    // does not stop Wine run as root.)
    const std::wstring program = user.path() + L"missing\\";
    const std::wstring userFolder = user.path() + L"Vorlen\\";
    SettingsFiles files(program, userFolder);
    EXPECT_EQ(files.loadPath(), program + L"Vorlen.ini") << "shipped defaults until the first save";
    const std::wstring saved = files.savePath();
    EXPECT_EQ(saved, userFolder + L"Vorlen.ini");
    WiperSettings s;
    s.Pos = 2;
    saveSettingsTo(saved, s);
    EXPECT_EQ(files.loadPath(), userFolder + L"Vorlen.ini");
    EXPECT_EQ(loadSettingsFrom(files.loadPath()).Pos, 2);
    DeleteFileW(saved.c_str());
    RemoveDirectoryW(userFolder.c_str());
}

}  // namespace
}  // namespace vorlen::win
