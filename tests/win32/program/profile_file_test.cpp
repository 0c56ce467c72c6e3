#include "win32/program/profile_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "win32/platform/text.h"
#include "changed_settings.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

TEST(ProfileFile, FirstSaveCreatesThreeSectionsInOrder) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    EXPECT_EQ(loadSettingsFrom(path), WiperSettings{});
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "loading creates no file";

    const WiperSettings s = settingsWithEveryValueChanged();
    saveSettingsTo(path, s, DisplayLanguage::Japanese);
    const std::string text = readFileBytes(path);
    size_t setting = text.find("[Setting]"), option = text.find("[Option]"), hotkey = text.find("[HotKey]");
    ASSERT_NE(setting, std::string::npos) << text;
    EXPECT_LT(setting, option);
    EXPECT_LT(option, hotkey);
    EXPECT_LT(text.find("Pos=3"), text.find("WPos=10"));
    EXPECT_LT(text.find("HideWiper=1"), text.find("WaitTimer=1500"));
    EXPECT_NE(text.find("BladeColor=" + std::to_string(s.BladeColor)), std::string::npos);
    EXPECT_EQ(loadSettingsFrom(path), s);
}

TEST(ProfileFile, NamesMatchWithoutCaseAndHandLinesSurvive) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    writeFileBytes(path, "; my own note\r\n[setting]\r\npos=2\r\nwpos=$0C\r\n[OPTION]\r\nextra=keep me\r\n"
                         "BLADEWIDTH=0x10\r\n");
    WiperSettings s = loadSettingsFrom(path);
    EXPECT_EQ(s.Pos, 2);
    EXPECT_EQ(s.WPos, 12);
    EXPECT_EQ(s.BladeWidth, 16);
    saveSettingsTo(path, s, DisplayLanguage::Japanese);
    const std::string text = readFileBytes(path);
    EXPECT_NE(text.find("; my own note"), std::string::npos) << text;
    EXPECT_NE(text.find("extra=keep me"), std::string::npos) << text;
    EXPECT_EQ(loadSettingsFrom(path), s);
}

// Which file a path names now: its volume and its number there.
std::pair<DWORD, uint64_t> fileIdentity(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return {info.dwVolumeSerialNumber, uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

TEST(ProfileFile, ANewFileTakesTheOldOnesPlaceInOnePiece) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    writeFileBytes(path, "[Setting]\r\nPos=1\r\n");
    const auto before = fileIdentity(path);
    WiperSettings s;
    s.Pos = 2;
    saveSettingsTo(path, s, DisplayLanguage::Japanese);
    EXPECT_NE(fileIdentity(path), before) << "the old file was written over in place";
    EXPECT_EQ(loadSettingsFrom(path), s);
    EXPECT_EQ(GetFileAttributesW((path + L".new").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left beside it";
}

TEST(ProfileFile, ASaveThatCannotBeWrittenWholeLeavesTheOldFileAsItWas) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    writeFileBytes(path, "[Setting]\r\nPos=1\r\n");
    // The new file's place is taken by a folder.
    ASSERT_TRUE(CreateDirectoryW((path + L".new").c_str(), nullptr));
    try {
        saveSettingsTo(path, WiperSettings{}, DisplayLanguage::Japanese);
        ADD_FAILURE() << "the save was not refused";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), narrow(path) + " に書き込めません");
    }
    RemoveDirectoryW((path + L".new").c_str());
    EXPECT_EQ(readFileBytes(path), "[Setting]\r\nPos=1\r\n");
}

TEST(ProfileFile, AUnicodeFileStaysUnicodeWithEveryLineOfIt) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    const std::wstring text = L"; \u8a2d\u5b9a\r\n[Setting]\r\npos=2\r\n[Mine]\r\nName=\u65e5\u672c\r\n";
    writeFileBytes(path, "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    WiperSettings s = loadSettingsFrom(path);
    ASSERT_EQ(s.Pos, 2) << "the system reads the file as UTF-16";
    s.Pos = 3;
    s.HotKey = true;
    saveSettingsTo(path, s, DisplayLanguage::Japanese);
    EXPECT_EQ(loadSettingsFrom(path), s);
    const std::string bytes = readFileBytes(path);
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::wstring saved(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(saved.rfind(L"; \u8a2d\u5b9a\r\n[Setting]\r\npos=3\r\nWPos=1\r\n", 0), 0u);
    EXPECT_NE(saved.find(L"[Mine]\r\nName=\u65e5\u672c\r\n"), std::wstring::npos);
}

void expectRefusedSave(const std::wstring& path) {
    struct Case {
        DisplayLanguage language;
        std::string message;
    };
    for (const Case& c : {Case{DisplayLanguage::Japanese, narrow(path) + " に書き込めません"},
                          Case{DisplayLanguage::English, "Vorlen cannot save its settings to " + narrow(path) + "."}}) {
        try {
            saveSettingsTo(path, WiperSettings{}, c.language);
            ADD_FAILURE() << "the write was not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ProfileFile, FileLockedByAnotherProgramGivesTheErrorNamingIt) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    writeFileBytes(path, "[Setting]\r\nPos=1\r\n");
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    expectRefusedSave(path);
    CloseHandle(lock);
    EXPECT_EQ(readFileBytes(path), "[Setting]\r\nPos=1\r\n");
}

TEST(ProfileFile, ReadOnlyFileGivesTheErrorNamingIt) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"Vorlen.ini";
    writeFileBytes(path, "[Setting]\r\nPos=1\r\n");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE probe = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Wine maps the attribute to file modes, which the superuser passes.
        GTEST_SKIP() << "this system lets the read-only file be written (Wine run as root)";
    }
    expectRefusedSave(path);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFileBytes(path), "[Setting]\r\nPos=1\r\n");
}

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
    saveSettingsTo(saved, s, DisplayLanguage::Japanese);
    EXPECT_EQ(files.loadPath(), userFolder + L"Vorlen.ini");
    EXPECT_EQ(loadSettingsFrom(files.loadPath()).Pos, 2);
    DeleteFileW(saved.c_str());
    RemoveDirectoryW(userFolder.c_str());
}

}  // namespace
}  // namespace vorlen::win
