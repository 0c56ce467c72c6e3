// The start at sign-in's registry entries, read and written in Wine's own
// registry under a key that stands in for the user's.
#include "win32/platform/startup_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_root.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kMarks[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr wchar_t kInstaller[] = L"Software\\Vorlen\\Installer";

using Bytes = std::vector<uint8_t>;
using Run = StartupWrites::Run;
using Mark = StartupWrites::Mark;

void setString(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
    ASSERT_EQ(RegSetKeyValueW(root, key, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2)),
              ERROR_SUCCESS);
}

void setBytes(HKEY root, const wchar_t* key, const Bytes& bytes) {
    ASSERT_EQ(RegSetKeyValueW(root, key, L"Vorlen", REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
}

std::optional<std::wstring> runText(HKEY root) {
    wchar_t text[512] = {};
    DWORD size = sizeof text, type = 0;
    if (RegGetValueW(root, kRun, L"Vorlen", RRF_RT_ANY | RRF_NOEXPAND, &type, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return std::wstring(text);
}

std::optional<Bytes> markBytes(HKEY root) {
    Bytes bytes(64);
    DWORD size = static_cast<DWORD>(bytes.size()), type = 0;
    if (RegGetValueW(root, kMarks, L"Vorlen", RRF_RT_ANY, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    bytes.resize(size);
    return bytes;
}

std::u16string u16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

TEST(StartupRegistryTest, ReadsTheThreeEntriesAsTheyStand) {
    RegistryRoot root;
    StartupRegistry registry(root.key());
    StartupEntries none = registry.read();
    EXPECT_FALSE(none.run);
    EXPECT_FALSE(none.mark);
    EXPECT_FALSE(none.installerOwnsRun);

    setString(root.key(), kRun, L"Vorlen", L"\"%LOCALAPPDATA%\\Programs\\Vorlen\\Vorlen.exe\"", REG_EXPAND_SZ);
    setBytes(root.key(), kMarks, Bytes{3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    setString(root.key(), kInstaller, L"AutoStart", L"1");
    StartupEntries all = registry.read();
    ASSERT_TRUE(all.run);
    EXPECT_EQ(*all.run, u"\"%LOCALAPPDATA%\\Programs\\Vorlen\\Vorlen.exe\"") << "read as written, not expanded";
    EXPECT_EQ(all.mark, (Bytes{3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(all.installerOwnsRun);

    // The installer told not to start Vorlen at sign-in owns no Run value;
    // nor is a number where a text belongs a Run value.
    setString(root.key(), kInstaller, L"AutoStart", L"0");
    const DWORD number = 1;
    ASSERT_EQ(RegSetKeyValueW(root.key(), kRun, L"Vorlen", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    StartupEntries odd = registry.read();
    EXPECT_FALSE(odd.installerOwnsRun);
    EXPECT_FALSE(odd.run);
}

TEST(StartupRegistryTest, WritesWhatAClickDecided) {
    const std::wstring program = L"C:\\My Apps\\Vorlen\\Vorlen.exe";
    FILETIME before{};
    GetSystemTimeAsFileTime(&before);
    struct Case {
        const char* what;
        StartupWrites writes;
        std::optional<std::wstring> run;  // after the write
        int markFirstByte;                // -1: no mark after the write
    };
    const Case cases[] = {
        {"on", {Run::WriteThisProgram, Mark::Keep}, L"\"" + program + L"\"", 3},
        {"on, clearing the mark", {Run::WriteThisProgram, Mark::Enabled}, L"\"" + program + L"\"", 2},
        {"the installer's off", {Run::Keep, Mark::Disabled}, L"\"D:\\Old\\Vorlen.exe\"", 3},
        {"off", {Run::Remove, Mark::Remove}, std::nullopt, -1},
        {"off without a mark", {Run::Remove, Mark::Keep}, std::nullopt, 3},
    };
    for (const Case& c : cases) {
        RegistryRoot root;
        setString(root.key(), kRun, L"Vorlen", L"\"D:\\Old\\Vorlen.exe\"");
        setBytes(root.key(), kMarks, Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(StartupRegistry(root.key()).write(c.writes, program), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
        EXPECT_EQ(runText(root.key()), c.run) << c.what;
        const auto mark = markBytes(root.key());
        EXPECT_EQ(mark ? int(mark->front()) : -1, c.markFirstByte) << c.what;
        if (!mark) continue;
        EXPECT_EQ(mark->size(), 12u) << c.what;
        if (c.writes.mark == Mark::Enabled) {
            EXPECT_EQ(*mark, enabledMark()) << c.what;
        }
        if (c.writes.mark == Mark::Disabled) {
            // When it was turned off, as the startup apps list notes it.
            uint64_t at = 0;
            for (int i = 0; i < 8; ++i) at |= uint64_t{(*mark)[4 + i]} << (8 * i);
            EXPECT_GE(at, (uint64_t{before.dwHighDateTime} << 32) | before.dwLowDateTime) << c.what;
        }
    }
}

TEST(StartupRegistryTest, WritesWhereNothingWasAndRemovesWhatIsNotThere) {
    RegistryRoot root;
    StartupRegistry registry(root.key());
    EXPECT_EQ(registry.write({Run::Remove, Mark::Remove}, L"C:\\Vorlen.exe"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(registry.write({Run::WriteThisProgram, Mark::Keep}, L"C:\\Vorlen.exe"),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(runText(root.key()), std::wstring(L"\"C:\\Vorlen.exe\""));
    EXPECT_FALSE(markBytes(root.key()));
}

TEST(StartupRegistryTest, ARefusedWriteGivesTheSystemsCode) {
    RegistryRoot root;
    RefusingKey run(root.key(), kRun);
    ASSERT_TRUE(run.refusing());
    EXPECT_EQ(StartupRegistry(root.key()).write({Run::WriteThisProgram, Mark::Keep}, L"C:\\Vorlen.exe"),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(StartupRegistry(root.key()).write({Run::Remove, Mark::Keep}, L"C:\\Vorlen.exe"),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(StartupRegistryTest, TheSameFileWhateverThePathsSpelling) {
    TempFolder folder;
    const std::wstring program = folder.path() + L"Vorlen.exe";
    writeFileBytes(program, "MZ");
    CreateDirectoryW((folder.path() + L"sub").c_str(), nullptr);
    const std::wstring link = folder.path() + L"sub\\Linked.exe";
    const bool linked = CreateHardLinkW(link.c_str(), program.c_str(), nullptr);
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(program.c_str(), shortPath, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH);
    std::wstring viaVariable = program;
    if (viaVariable.rfind(temp, 0) == 0) viaVariable = L"%TEMP%" + viaVariable.substr(wcslen(temp));
    std::wstring upper = program;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));

    struct Case {
        std::wstring named;
        bool same;
    };
    const std::vector<Case> cases{
        {program, true},
        {upper, true},
        {folder.path() + L"sub\\..\\Vorlen.exe", true},
        {folder.path() + L".\\Vorlen.exe", true},
        {viaVariable, true},
        {shortPath, true},
        {folder.path() + L"sub\\Vorlen.exe", false},  // a copy's old place, gone
        {folder.path() + L"Vorlen2.exe", false},
        {L"\\\\nowhere\\share\\Vorlen.exe", false},  // not opened: no wait for the network
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesSameFile(u16(c.named), program), c.same) << std::string(c.named.begin(), c.named.end());
    if (linked) {
        EXPECT_TRUE(namesSameFile(u16(link), program)) << "a hard link is the same file";
        DeleteFileW(link.c_str());
    }
    DeleteFileW(program.c_str());
    RemoveDirectoryW((folder.path() + L"sub").c_str());
    EXPECT_TRUE(namesSameFile(u16(upper), program)) << "a path in another case names the same file while it is gone";
}

}  // namespace
}  // namespace vorlen::win
