#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "win32/desktop/desktop_windows.h"
#include "win32/desktop/journal_file.h"
#include "win32/platform/whole_file.h"
#include "child_process.h"
#include "foreign_process_windows.h"
#include "temp_folder.h"
#include "window_regions.h"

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

// This process as a journal names it.
WindowIdentity me() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return {GetCurrentProcessId(), u"VorlenJournalTestWindow",
            (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime};
}

// Whether another open of the file, as another process would try it, is refused as the file is held.
bool heldAgainstOthers(const std::wstring& path) {
    const HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other != INVALID_HANDLE_VALUE) {
        CloseHandle(other);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION && !DeleteFileW(path.c_str()) &&
           GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// This session's journal in the tests; others stand for the journals of other sessions.
const std::wstring kName = journalFileName(1);

std::string bytesOf(const std::wstring& path) {
    KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.get() != INVALID_HANDLE_VALUE ? readAll(file.get(), kMaxJournalBytes) : "(cannot be read)";
}

TEST_F(JournalWindows, IdentityIsTheProcessWithItsStartAndTheClassOfALiveWindow) {
    const WindowId w = make();
    ASSERT_NE(me().processStarted, 0u);
    EXPECT_EQ(desktop.identity(w), me());
    DestroyWindow(DesktopWindows::hwndOf(w));
    EXPECT_FALSE(desktop.identity(w));
}

TEST_F(JournalWindows, OnlyTheRecordedWindowGetsItsFormerRegion) {
    const Region former(Rect{0, 0, 50, 40});
    const WindowId same = make(), none = make(), otherPid = make(), otherStart = make(), otherClass = make(),
                   gone = make();
    DestroyWindow(DesktopWindows::hwndOf(gone));
    const auto ellipse = regionOf(same);
    ASSERT_TRUE(ellipse);
    // The ellipse stands for the cut Vorlen gave them.
    const std::vector<uint32_t> cuts{regionChecksum(*ellipse)};
    const WindowIdentity id = me();
    const std::vector<JournalEntry> entries = {
        {same, id, former, cuts},
        {none, id, std::nullopt, cuts},
        {otherPid, {id.processId + 4, id.className, id.processStarted}, former, cuts},
        {otherStart, {id.processId, id.className, id.processStarted - 1}, former, cuts},
        {otherClass, {id.processId, u"Notepad", id.processStarted}, former, cuts},
        {gone, id, former, cuts},
    };
    // This process stands in for another one here: its own windows are skipped otherwise.
    const auto outcome = restoreFromJournal(desktop, entries, 0);
    EXPECT_EQ(outcome.restored, 2u);
    EXPECT_TRUE(outcome.pending.empty());
    EXPECT_EQ(regionOf(same), former);
    EXPECT_FALSE(regionOf(none));
    EXPECT_EQ(regionOf(otherPid), ellipse);
    EXPECT_EQ(regionOf(otherStart), ellipse);
    EXPECT_EQ(regionOf(otherClass), ellipse);
}

TEST_F(JournalWindows, TheJournalLeftBehindIsTakenOverHeldAndNeverTouchesOurOwnWindows) {
    TempFolder folder;
    const std::wstring path = folder.path() + kName;
    JournalFile file(path);
    const WindowId w = make();
    const auto ellipse = regionOf(w);
    const JournalEntry e{w, me(), std::nullopt, {regionChecksum(*ellipse)}};
    writeFileBytes(path, formatJournal(std::span(&e, 1)));
    const auto outcome = restoreLeftBehind(desktop, file);
    ASSERT_TRUE(outcome) << "taken";
    EXPECT_EQ(outcome->stillNamed(), std::vector<JournalEntry>{}) << "nothing left to give back";
    EXPECT_EQ(regionOf(w), ellipse);
    EXPECT_TRUE(heldAgainstOthers(path)) << "this run holds it now";
    file.remove();
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(restoreLeftBehind(desktop, file)) << "no journal, nothing to do";
}

TEST_F(JournalWindows, AJournalThatAnotherRunHoldsIsLeftAlone) {
    TempFolder folder;
    const std::wstring path = folder.path() + kName;
    JournalFile live(path);
    const JournalEntry e{make(), me(), std::nullopt, {1}};
    const std::string text = formatJournal(std::span(&e, 1));
    ASSERT_TRUE(live.replace(text));

    JournalFile starting(path);
    EXPECT_FALSE(restoreLeftBehind(desktop, starting));
    starting.remove();
    EXPECT_FALSE(starting.replace("its own\n")) << "nor is it replaced";
    EXPECT_EQ(live.readHeld(), text);
    live.remove();
}

TEST_F(JournalWindows, JournalsOfOtherSessionsAreTakenOverAndRestoredButOneThatARunHoldsIsLeft) {
    TempFolder folder;
    const WindowId a = make(), b = make(), c = make();
    const auto ellipse = regionOf(a);
    const Region former(Rect{0, 0, 30, 20});
    const JournalEntry ea{a, me(), former, {regionChecksum(*ellipse)}},
        eb{b, me(), std::nullopt, {regionChecksum(*ellipse)}}, ec{c, me(), former, {regionChecksum(*ellipse)}};
    const std::wstring seven = folder.path() + journalFileName(7), earlier = folder.path() + L"Vorlen.restore",
                       five = folder.path() + journalFileName(5);
    writeFileBytes(seven, formatJournal(std::span(&ea, 1)));
    writeFileBytes(earlier, formatJournal(std::span(&eb, 1)));  // as an earlier version named it
    JournalFile live(five);
    ASSERT_TRUE(live.replace(formatJournal(std::span(&ec, 1))));

    JournalFile file(folder.path() + kName);
    const auto taken = file.takeLeftBehind(std::vector<uint32_t>{1});  // sessions 5 and 7 are gone
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, (std::vector<JournalEntry>{ea, eb}));
    EXPECT_TRUE(heldAgainstOthers(seven) && heldAgainstOthers(earlier)) << "this run holds them now";
    // This process stands in for another one here: its own windows are skipped otherwise.
    EXPECT_EQ(restoreFromJournal(desktop, *taken, 0).restored, 2u);
    EXPECT_EQ(regionOf(a), former);
    EXPECT_FALSE(regionOf(b));
    EXPECT_EQ(regionOf(c), ellipse) << "the held journal's window";

    // Its own journal takes over what was left to try; the others go only then.
    RestoreJournal journal(desktop, file);
    journal.takeOver({ea});
    EXPECT_EQ(parseJournal(file.readHeld().value_or("")), std::vector<JournalEntry>{ea});
    EXPECT_FALSE(exists(seven));
    EXPECT_FALSE(exists(earlier));
    EXPECT_EQ(live.readHeld(), formatJournal(std::span(&ec, 1))) << "a running Vorlen's journal is left alone";
    file.remove();
    live.remove();
}

// Its windows cannot be seen from here: a Vorlen started there again restores from it.
TEST_F(JournalWindows, ASignedInSessionsJournalIsLeftToThatSession) {
    TempFolder folder;
    const WindowId a = make();
    const JournalEntry e{a, me(), std::nullopt, {regionChecksum(*regionOf(a))}};
    const std::wstring seven = folder.path() + journalFileName(7);
    writeFileBytes(seven, formatJournal(std::span(&e, 1)));
    for (const auto& sessions :
         {std::optional<std::vector<uint32_t>>(std::vector<uint32_t>{1, 7}), std::optional<std::vector<uint32_t>>()}) {
        SCOPED_TRACE(sessions ? "session 7 is signed in" : "the system cannot tell");
        JournalFile file(folder.path() + kName);
        EXPECT_EQ(file.takeLeftBehind(sessions), std::nullopt);
        EXPECT_FALSE(heldAgainstOthers(seven));
        file.remove();
        EXPECT_EQ(bytesOf(seven), formatJournal(std::span(&e, 1))) << "left as it was";
    }
}

// The system's list of sessions holds this process's own, or is no list.
TEST(JournalFileTest, TheSessionsThatExistIncludeThisOne) {
    DWORD own = 0;
    ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &own));
    if (const auto sessions = existingSessions()) {
        EXPECT_NE(std::find(sessions->begin(), sessions->end(), own), sessions->end());
    } else {
        GTEST_SKIP() << "the system cannot tell which sessions exist: every other session's journal is left alone";
    }
}

TEST_F(JournalWindows, AJournalOfAnotherVersionIsLeftAsItIsAndThisRunsJournalKeepsAwayFromIt) {
    TempFolder folder;
    const std::string newer = "Vorlen restore journal 4\nwindow 5 whatever a later version writes\n";
    const std::wstring own = folder.path() + kName, other = folder.path() + journalFileName(7);
    writeFileBytes(own, newer);
    writeFileBytes(other, newer);
    JournalFile file(own);
    EXPECT_EQ(restoreLeftBehind(desktop, file), std::nullopt) << "nothing of this version to take";
    EXPECT_FALSE(heldAgainstOthers(own)) << "let go";

    // This run cuts, gives back and cuts again: its journal lies beside the newer one.
    const JournalEntry e{make(), me(), std::nullopt, {1}};
    RestoreJournal journal(desktop, file);
    journal.takeOver({e});
    EXPECT_NE(file.path(), own);
    EXPECT_TRUE(isJournalFileName(file.path().substr(folder.path().size()))) << "the next start finds it";
    EXPECT_EQ(parseJournal(file.readHeld().value_or("")), std::vector<JournalEntry>{e});
    journal.forget(std::span(&e.window, 1));
    EXPECT_FALSE(exists(file.path()));
    EXPECT_EQ(bytesOf(own), newer);
    EXPECT_EQ(bytesOf(other), newer);
}

TEST(JournalFileTest, NamesItsJournalsBySession) {
    EXPECT_EQ(journalFileName(3), L"Vorlen.3.restore");
    for (const wchar_t* name : {L"Vorlen.3.restore", L"Vorlen.restore", L"vorlen.12.RESTORE", L"Vorlen.3.4711.restore"})
        EXPECT_TRUE(isJournalFileName(name)) << name;
    for (const wchar_t* name :
         {L"Vorlen.3.restore.new", L"Vorlen.ini", L"Vorlenrestore", L"Vorlen.restor", L"X.restore"})
        EXPECT_FALSE(isJournalFileName(name)) << name;
}

TEST(JournalFileTest, ARefusedWriteSaysWhy) {
    TempFolder folder;
    // The journal's folder is a file.
    writeFileBytes(folder.path() + L"Vorlen", "no folder");
    JournalFile file(JournalFile::pathIn(folder.path() + L"Vorlen\\", 1));
    const JournalWrite write = file.replace("x\n");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error, 0u);
    EXPECT_NE(file.append("y\n").error, 0u);
}

TEST_F(JournalWindows, AfterACrashTheJournalGoesWhenNoWindowItNamesIsLeftCut) {
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    const auto noCalls = [] { return false; };
    restoreAfterCrash(desktop, file, noCalls);  // nothing written: nothing to do
    const WindowId gone = make();
    DestroyWindow(DesktopWindows::hwndOf(gone));
    const JournalEntry e{gone, {GetCurrentProcessId() + 4, u"VorlenJournalTestWindow", 1}, std::nullopt, {1}};
    ASSERT_TRUE(file.replace(formatJournal(std::span(&e, 1))));
    restoreAfterCrash(desktop, file, [] { return true; });
    EXPECT_TRUE(exists(file.path())) << "kept while a call of the run may yet cut its window";
    restoreAfterCrash(desktop, file, noCalls);
    EXPECT_FALSE(exists(file.path()));
}

// A cut as the wiper makes it: journalled first, made only when the journal lets it.
bool wipe(RestoreJournal& journal, DesktopWindows& desktop, HWND w) {
    const WindowId id = DesktopWindows::idOf(w);
    const Region cut(Rect{40, 0, 400, 300});
    const auto former = desktop.windowRegion(id);
    if (!journal.beforeFirstCut(id, former ? &*former : nullptr, cut)) return false;
    // Waited for however long the other process takes on a busy machine.
    return SetWindowRgn(w, CreateRectRgn(40, 0, 400, 300), FALSE) != 0;
}

// The crash restore reads the journal, gives the windows back and removes it.
// The wiper, had it not been stopped in time, may cut in between or after;
// either way no window stands cut that the journal does not name.
TEST(CrashJournal, ACutJournalledAndMadeBetweenTheReadAndTheRemovalKeepsTheJournal) {
    const ForeignProcessWindows other(L"Vorlen test: cut in the crash restore");
    ASSERT_TRUE(other.shown());
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    DesktopWindows wiper, crash;
    RestoreJournal journal(wiper, file);
    ASSERT_TRUE(wipe(journal, wiper, other.upper()));
    int asked = 0;
    restoreAfterCrash(crash, file, [&] {
        // Asked before the read and once more before the removal: the wiper cuts then.
        if (++asked == 2) {
            EXPECT_TRUE(wipe(journal, wiper, other.lower()));
        }
        return false;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(cutAtLeft(other.upper())) << "given back";
    ASSERT_TRUE(cutAtLeft(other.lower()));
    ASSERT_TRUE(exists(file.path())) << "the journal that names the later cut was removed";
    const auto named = parseJournal(file.readHeld().value_or(""));
    ASSERT_TRUE(named);
    EXPECT_TRUE(std::any_of(named->begin(), named->end(), [&](const JournalEntry& e) {
        return e.window == DesktopWindows::idOf(other.lower());
    })) << "for the next start";
    file.remove();
}

TEST(CrashJournal, NoCutIsMadeOnceTheCrashRestoreHasRemovedTheJournal) {
    const ForeignProcessWindows other(L"Vorlen test: cut after the crash restore");
    ASSERT_TRUE(other.shown());
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    DesktopWindows wiper, crash;
    RestoreJournal journal(wiper, file);
    ASSERT_TRUE(wipe(journal, wiper, other.upper()));
    restoreAfterCrash(crash, file, [] { return false; });
    EXPECT_FALSE(cutAtLeft(other.upper()));
    ASSERT_FALSE(exists(file.path())) << "nothing stands cut: the journal goes";
    EXPECT_FALSE(wipe(journal, wiper, other.lower())) << "the journal refuses the line";
    EXPECT_FALSE(cutAtLeft(other.lower())) << "a cut was made that no journal names";
    EXPECT_FALSE(exists(file.path()));
}

// A start in another session looks for journals to take over in the moment
// this run's journal is replaced: it must find it held every time.
constexpr wchar_t kProbeFolder[] = L"VORLEN_TEST_JOURNAL_PROBE";

TEST(JournalFileProbe, TakesNoJournalThatARunHolds) {
    wchar_t folder[MAX_PATH];
    if (!GetEnvironmentVariableW(kProbeFolder, folder, MAX_PATH)) GTEST_SKIP() << "run by JournalFileTest";
    const std::wstring here(folder);
    writeFileBytes(here + L"probing", "");
    const ULONGLONG deadline = GetTickCount64() + 120000;
    int probes = 0;
    while (!exists(here + L"done") && GetTickCount64() < deadline) {
        // Session 1's journal, seen from session 2, as if session 1 were gone.
        JournalFile other(here + journalFileName(2));
        const auto taken = other.takeLeftBehind(std::vector<uint32_t>{2});
        ASSERT_FALSE(taken) << "took the held journal at probe " << probes;
        ++probes;
    }
    EXPECT_GT(probes, 0);
}

TEST(JournalFileTest, AStartInAnotherProcessNeverTakesTheJournalWhileItIsReplaced) {
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    ASSERT_TRUE(file.replace(journalHeaderLine()));
    ChildProcess probe(L"JournalFileProbe.*", kProbeFolder, folder.path());
    ASSERT_TRUE(probe.started());
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!exists(folder.path() + L"probing") && GetTickCount64() < deadline) Sleep(10);
    ASSERT_TRUE(exists(folder.path() + L"probing"));
    int failed = 0;
    for (int i = 0; i < 400 && probe.exitCode(0) == STILL_ACTIVE; ++i)
        if (!file.replace(journalHeaderLine())) ++failed;
    writeFileBytes(folder.path() + L"done", "");
    EXPECT_EQ(probe.exitCode(60000), 0u) << "the other process took the journal (its output is above)";
    EXPECT_EQ(failed, 0) << "replacements refused";
    EXPECT_TRUE(heldAgainstOthers(file.path()));
    file.remove();
    DeleteFileW((folder.path() + L"probing").c_str());
    DeleteFileW((folder.path() + L"done").c_str());
}

TEST(JournalFileTest, ReplacedAddedToReadWhileHeldAndRemoved) {
    TempFolder folder;
    const std::wstring path = folder.path() + kName;
    writeFileBytes(path, "left behind\n");
    JournalFile file(path);
    EXPECT_FALSE(file.append("nothing written yet\n"));
    EXPECT_FALSE(file.readHeld());
    ASSERT_TRUE(file.replace("first\n"));
    ASSERT_TRUE(file.append("second\n"));
    EXPECT_EQ(file.readHeld(), "first\nsecond\n") << "begun anew";
    EXPECT_TRUE(heldAgainstOthers(path));
    ASSERT_TRUE(file.append("third\n")) << "reading leaves the end for the next line";
    ASSERT_TRUE(file.replace("again\n"));
    EXPECT_TRUE(heldAgainstOthers(path)) << "held across the replacement";
    ASSERT_TRUE(file.append("and more\n"));
    EXPECT_EQ(file.readHeld(), "again\nand more\n");
    EXPECT_FALSE(exists(path + L".new")) << "nothing left beside it";
    file.remove();
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(file.readHeld());
    EXPECT_FALSE(file.append("after removal\n"));
    EXPECT_FALSE(exists(path));
}

// The crash restore reads the journal on a thread of its own while the
// wiper's thread may be adding to it: each read is a whole prefix of what was
// written, and every line lands where it was written.
TEST(JournalFileTest, ReadWhileAnotherThreadAddsToIt) {
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    std::string written = "first\n";
    ASSERT_TRUE(file.replace(written));
    std::atomic<bool> done = false;
    std::atomic<int> readCount = 0;
    std::vector<std::string> reads;
    std::thread crash([&] {
        while (!done) {
            if (auto text = file.readHeld()) reads.push_back(std::move(*text));
            ++readCount;
        }
    });
    // Reads come before, among and after the additions.
    const auto readOnceMore = [&] {
        const int seen = readCount;
        const ULONGLONG deadline = GetTickCount64() + 10000;
        while (readCount == seen && GetTickCount64() < deadline) std::this_thread::yield();
    };
    readOnceMore();
    for (int i = 0; i < 3000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        EXPECT_TRUE(file.append(line)) << i;
        written += line;
        if (i % 500 == 0) readOnceMore();
    }
    readOnceMore();
    done = true;
    crash.join();
    EXPECT_EQ(file.readHeld(), written);
    EXPECT_FALSE(reads.empty());
    for (const std::string& read : reads) EXPECT_EQ(written.substr(0, read.size()), read);
    file.remove();
}

TEST(JournalFileTest, AReplacementThatCannotBeWrittenLeavesTheFormerJournalWholeAndHeld) {
    TempFolder folder;
    const std::wstring path = folder.path() + kName;
    JournalFile file(path);
    ASSERT_TRUE(file.replace("whole\n"));
    // The new file's place is taken by a folder.
    ASSERT_TRUE(CreateDirectoryW((path + L".new").c_str(), nullptr));
    EXPECT_FALSE(file.replace("never seen\n"));
    EXPECT_EQ(file.readHeld(), "whole\n");
    EXPECT_TRUE(heldAgainstOthers(path));
    RemoveDirectoryW((path + L".new").c_str());
    file.remove();
}

TEST(JournalFileTest, ReadsNoMoreThanTheLimit) {
    TempFolder folder;
    JournalFile file(folder.path() + kName);
    ASSERT_TRUE(file.replace(std::string(kMaxJournalBytes + 100000, 'x')));
    EXPECT_EQ(file.readHeld()->size(), kMaxJournalBytes);
    file.remove();
}

TEST(JournalFileTest, LivesInTheUsersLocalFolderOnly) {
    TempFolder local;
    const std::wstring localVorlen = local.path() + L"Vorlen\\";
    EXPECT_EQ(JournalFile::pathIn(localVorlen, 1), localVorlen + kName);
    JournalFile file(JournalFile::pathIn(localVorlen, 1));
    EXPECT_TRUE(file.replace("x")) << "the local folder is made";
    file.remove();
    RemoveDirectoryW(localVorlen.c_str());

    EXPECT_EQ(JournalFile::pathIn(L"", 1), L"") << "no local folder: no journal, and none beside the program";
    JournalFile nowhere(L"");
    EXPECT_EQ(nowhere.replace("x").error, static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(nowhere.takeLeftBehind(std::nullopt));

    wchar_t appData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", appData, MAX_PATH), 0u);
    DWORD session = 0;
    ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
    EXPECT_EQ(JournalFile::current(),
              std::wstring(appData) + L"\\Vorlen\\Vorlen." + std::to_wstring(session) + L".restore")
        << "each session has its own";
}

}  // namespace
}  // namespace vorlen::win
