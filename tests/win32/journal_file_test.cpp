#include <gtest/gtest.h>

#include <vector>

#include "desktop_windows.h"
#include "journal_file.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

constexpr wchar_t kClass[] = L"VorlenJournalTestWindow";

// Real top-level windows of this process with an elliptic region each.
class JournalWindows : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassW(&wc);
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyWindow(w);
    }
    WindowId make() {
        HWND w = CreateWindowExW(0, kClass, L"Journal", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowRgn(w, CreateEllipticRgn(0, 0, 200, 100), FALSE);
        windows_.push_back(w);
        return DesktopWindows::idOf(w);
    }
    std::optional<Region> regionOf(WindowId w) { return desktop.windowRegion(w); }

    DesktopWindows desktop;
    std::vector<HWND> windows_;
};

TEST_F(JournalWindows, IdentityIsTheProcessAndClassOfALiveWindow) {
    const WindowId w = make();
    EXPECT_EQ(desktop.identity(w), (WindowIdentity{GetCurrentProcessId(), u"VorlenJournalTestWindow"}));
    DestroyWindow(DesktopWindows::hwndOf(w));
    EXPECT_FALSE(desktop.identity(w));
}

TEST_F(JournalWindows, OnlyTheRecordedWindowGetsItsFormerRegion) {
    const WindowIdentity me{GetCurrentProcessId(), u"VorlenJournalTestWindow"};
    const Region former(Rect{0, 0, 50, 40});
    const WindowId same = make(), none = make(), otherPid = make(), otherClass = make(), gone = make();
    DestroyWindow(DesktopWindows::hwndOf(gone));
    const auto ellipse = regionOf(same);
    ASSERT_TRUE(ellipse);
    // The ellipse stands for the cut Vorlen gave them.
    const std::vector<uint32_t> cuts{regionChecksum(*ellipse)};
    const std::vector<JournalEntry> entries = {
        {same, me, former, cuts},
        {none, me, std::nullopt, cuts},
        {otherPid, {me.processId + 4, me.className}, former, cuts},
        {otherClass, {me.processId, u"Notepad"}, former, cuts},
        {gone, me, former, cuts},
    };
    // This process stands in for another one here: its own windows are skipped otherwise.
    EXPECT_EQ(restoreFromJournal(desktop, entries, 0), 2u);
    EXPECT_EQ(regionOf(same), former);
    EXPECT_FALSE(regionOf(none));
    EXPECT_EQ(regionOf(otherPid), ellipse);
    EXPECT_EQ(regionOf(otherClass), ellipse);
}

TEST_F(JournalWindows, TheJournalLeftBehindIsReadOnceAndNeverTouchesOurOwnWindows) {
    TempFolder folder;
    JournalFile file(folder.path() + kJournalFileName);
    const WindowId w = make();
    const auto ellipse = regionOf(w);
    const JournalEntry e{w, {GetCurrentProcessId(), u"VorlenJournalTestWindow"}, std::nullopt,
                         {regionChecksum(*ellipse)}};
    writeFileBytes(file.path(), formatJournal(std::span(&e, 1)));
    EXPECT_EQ(restoreLeftBehind(desktop, file), 0u);
    EXPECT_EQ(regionOf(w), ellipse);
    EXPECT_FALSE(file.read()) << "the journal is removed";
    EXPECT_EQ(restoreLeftBehind(desktop, file), 0u) << "no journal, nothing to do";
}

TEST(JournalFileTest, ReplacedAddedToReadWhileOpenAndRemoved) {
    TempFolder folder;
    const std::wstring path = folder.path() + kJournalFileName;
    writeFileBytes(path, "left behind\n");
    JournalFile file(path);
    EXPECT_FALSE(file.append("nothing written yet\n"));
    ASSERT_TRUE(file.replace("first\n"));
    ASSERT_TRUE(file.append("second\n"));
    EXPECT_EQ(file.read(), "first\nsecond\n") << "readable while held open, and begun anew";
    ASSERT_TRUE(file.replace("again\n"));
    ASSERT_TRUE(file.append("and more\n"));
    EXPECT_EQ(file.read(), "again\nand more\n");
    EXPECT_EQ(GetFileAttributesW((path + L".new").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left beside it";
    file.remove();
    EXPECT_FALSE(file.read());
    EXPECT_FALSE(file.append("after removal\n"));
    EXPECT_FALSE(file.read());
}

TEST(JournalFileTest, AReplacementThatCannotBeWrittenLeavesTheFormerJournalWhole) {
    TempFolder folder;
    const std::wstring path = folder.path() + kJournalFileName;
    JournalFile file(path);
    ASSERT_TRUE(file.replace("whole\n"));
    // The new file's place is taken by a folder.
    ASSERT_TRUE(CreateDirectoryW((path + L".new").c_str(), nullptr));
    EXPECT_FALSE(file.replace("never seen\n"));
    EXPECT_EQ(file.read(), "whole\n");
    RemoveDirectoryW((path + L".new").c_str());
    file.remove();
}

TEST(JournalFileTest, ReadsNoMoreThanTheLimit) {
    TempFolder folder;
    JournalFile file(folder.path() + kJournalFileName);
    ASSERT_TRUE(file.replace(std::string(kMaxJournalBytes + 100000, 'x')));
    EXPECT_EQ(file.read()->size(), kMaxJournalBytes);
    file.remove();
}

TEST(JournalFileTest, BesideTheProgramOrInTheLocalFolder) {
    TempFolder program, local;
    EXPECT_EQ(JournalFile::pathFor(program.path(), local.path() + L"Vorlen\\"),
              program.path() + kJournalFileName);
    // A folder that does not exist cannot be written (a read-only one does not stop Wine run as root).
    const std::wstring missing = program.path() + L"missing\\", localVorlen = local.path() + L"Vorlen\\";
    EXPECT_EQ(JournalFile::pathFor(missing, localVorlen), localVorlen + kJournalFileName);
    JournalFile file(localVorlen + kJournalFileName);
    EXPECT_TRUE(file.replace("x")) << "the local folder is made";
    file.remove();
    RemoveDirectoryW(localVorlen.c_str());
}

}  // namespace
}  // namespace vorlen::win
