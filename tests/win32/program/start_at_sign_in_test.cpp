// The tray menu's start at sign-in over Wine's registry, under a key that
// stands in for the user's: what the check shows and what clicks leave.
#include "win32/program/start_at_sign_in.h"

#include <gtest/gtest.h>

#include "registry_root.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kMarks[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr wchar_t kInstaller[] = L"Software\\Vorlen\\Installer";

class StartAtSignInTest : public ::testing::Test {
protected:
    StartAtSignInTest() { writeFileBytes(program, "MZ"); }

    void setString(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
        ASSERT_EQ(
            RegSetKeyValueW(root.key(), key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2)),
            ERROR_SUCCESS);
    }
    std::optional<std::wstring> run() const {
        wchar_t text[512] = {};
        DWORD size = sizeof text;
        if (RegGetValueW(root.key(), kRun, L"Vorlen", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(text);
    }
    // The mark's first byte, or -1 without one.
    int mark() const {
        BYTE bytes[64] = {};
        DWORD size = sizeof bytes;
        if (RegGetValueW(root.key(), kMarks, L"Vorlen", RRF_RT_REG_BINARY, nullptr, bytes, &size) != ERROR_SUCCESS)
            return -1;
        return size ? bytes[0] : -1;
    }

    TempFolder folder;
    RegistryRoot root;
    std::wstring program = folder.path() + L"Vorlen.exe";
    StartAtSignIn startup{program, StartupRegistry(root.key())};
};

TEST_F(StartAtSignInTest, APortableCopyWritesItsValueAndTakesItAway) {
    EXPECT_FALSE(startup.on());
    ASSERT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(startup.on());
    EXPECT_EQ(run(), L"\"" + program + L"\"");
    EXPECT_EQ(mark(), -1);
    ASSERT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(startup.on());
    EXPECT_EQ(run(), std::nullopt) << "a value the installer did not put in goes";
    EXPECT_EQ(mark(), -1);
}

TEST_F(StartAtSignInTest, TheInstallersValueIsMarkedOffAndOnAsTheStartupAppsListDoes) {
    setString(kInstaller, L"AutoStart", L"1");
    setString(kRun, L"Vorlen", L"\"" + program + L"\"");
    EXPECT_TRUE(startup.on()) << "an installation with start at sign-in shows it on";
    ASSERT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(startup.on());
    EXPECT_EQ(run(), L"\"" + program + L"\"") << "the installer's value stays for its repair and removal";
    EXPECT_EQ(mark(), 3);
    ASSERT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(startup.on());
    EXPECT_EQ(mark(), 2);
}

TEST_F(StartAtSignInTest, AMovedCopyShowsOffAndPointsTheValueAtItsNewPlace) {
    setString(kRun, L"Vorlen", L"\"" + folder.path() + L"old\\Vorlen.exe\"");
    EXPECT_FALSE(startup.on());
    ASSERT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(startup.on());
    EXPECT_EQ(run(), L"\"" + program + L"\"");
}

TEST_F(StartAtSignInTest, ARefusedWriteLeavesTheTruthToBeShown) {
    setString(kRun, L"Vorlen", L"\"" + program + L"\"");
    RefusingKey marks(root.key(), kMarks);
    setString(kInstaller, L"AutoStart", L"1");
    ASSERT_TRUE(marks.refusing());
    EXPECT_TRUE(startup.on());
    EXPECT_EQ(startup.toggle(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(startup.on()) << "the mark could not be written: Vorlen still starts at sign-in";
}

}  // namespace
}  // namespace vorlen::win
