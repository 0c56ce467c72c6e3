// Ten thousand cuts and restores of a few small real windows, one of them
// another thread's and two of them another process's: every cycle each window
// must stand in exactly the region it must have, and the program must hold as
// many regions, handles and threads, and have as much room for GDI objects,
// afterwards as before. A program of its own, as it runs for minutes under
// Wine; started again with "helper" it is the other process.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/hole_cutter.h"
#include "win32/desktop/desktop_windows.h"
#include "eventually.h"
#include "foreign_window.h"

namespace vorlen::win {
namespace {

// Popups: with no window manager on the test display, captioned windows wait for one.
HWND popup(const wchar_t* title, RECT r) {
    return CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_BORDER | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// The GDI objects of the process, where the system counts them (Wine reports 0).
DWORD gdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// How many more GDI objects the process can make: regions are made until the
// system refuses one, then all freed. It works where GetGuiResources does
// not: every object the process holds, leaked or not, takes a place of the
// same table, on Windows within the process's quota, under Wine within its
// table of handles.
size_t gdiRoom() {
    std::vector<HRGN> made;
    for (;;) {
        const HRGN r = CreateRectRgn(0, 0, 1, 1);
        if (!r) break;
        made.push_back(r);
    }
    for (HRGN r : made) DeleteObject(r);
    return made.size();
}

// The threads of this process.
size_t threadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    size_t n = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++n;
    CloseHandle(snapshot);
    return n;
}

// The handles of this process, where the system counts them; Wine reports 0,
// and there it is the place a new handle takes: Wine gives each the lowest
// free slot of the process's table, so every handle leaked pushes it up one.
DWORD handleCount() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n != 0) return n;
    const HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    n = static_cast<DWORD>(reinterpret_cast<uintptr_t>(probe) / 4);
    CloseHandle(probe);
    return n;
}

constexpr RECT kOtherPlain{140, 110, 220, 170};
constexpr RECT kOtherShaped{150, 120, 230, 180};

// The other process: two popups, the second elliptic, until its thread is told to quit.
int runHelper(const wchar_t* readyEvent) {
    const HWND plain = popup(L"Another process's", kOtherPlain);
    const HWND shaped = popup(L"Another process's ellipse", kOtherShaped);
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 80, 60), FALSE);
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, readyEvent);
    if (!ready) return 1;
    SetEvent(ready);
    CloseHandle(ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    DestroyWindow(plain);
    DestroyWindow(shaped);
    return 0;
}

// This program started again as the other process, ended with the object.
class OtherProcess {
public:
    OtherProcess() {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        const std::wstring event = L"VorlenLongRun-" + std::to_wstring(GetCurrentProcessId());
        const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
        std::wstring command = L"\"" + std::wstring(exe) + L"\" helper " + event;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_))
            started_ = WaitForSingleObject(ready, 30000) == WAIT_OBJECT_0;
        CloseHandle(ready);
    }
    ~OtherProcess() {
        if (!process_.hProcess) return;
        PostThreadMessageW(process_.dwThreadId, WM_QUIT, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    bool started() const { return started_; }
    // Its window with this title.
    HWND window(const wchar_t* title) const {
        for (HWND w = FindWindowW(nullptr, title); w; w = FindWindowExW(nullptr, w, nullptr, title)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == process_.dwProcessId) return w;
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

struct Shown {
    WindowId id;
    Rect rect;                     // on the screen
    std::optional<Region> former;  // nothing: no region
};

TEST(LongRun, TenThousandCutsAndRestoresLeaveEveryWindowRightAndNoGdiObjectBehind) {
    const HWND plain = popup(L"Plain", RECT{100, 80, 180, 140});
    const HWND shaped = popup(L"Elliptic", RECT{110, 90, 190, 150});
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 80, 60), FALSE);
    ForeignWindow foreign(L"Another thread's", RECT{120, 100, 200, 160});
    OtherProcess other;
    ASSERT_TRUE(other.started());
    const HWND otherPlain = other.window(L"Another process's");
    const HWND otherShaped = other.window(L"Another process's ellipse");
    ASSERT_TRUE(otherPlain && otherShaped);
    DesktopWindows desktop;
    const std::optional<Region> ellipse = desktop.windowRegion(DesktopWindows::idOf(shaped));
    ASSERT_TRUE(ellipse && ellipse->rects().size() > 10);
    const auto rectOf = [](RECT r) { return Rect{r.left, r.top, r.right, r.bottom}; };
    const std::array<Shown, 5> windows{{
        {DesktopWindows::idOf(plain), Rect{100, 80, 180, 140}, std::nullopt},
        {DesktopWindows::idOf(shaped), Rect{110, 90, 190, 150}, ellipse},
        {DesktopWindows::idOf(foreign.hwnd()), Rect{120, 100, 200, 160}, std::nullopt},
        {DesktopWindows::idOf(otherPlain), rectOf(kOtherPlain), std::nullopt},
        {DesktopWindows::idOf(otherShaped), rectOf(kOtherShaped),
         desktop.windowRegion(DesktopWindows::idOf(otherShaped))},
    }};
    // The region each window must stand in while the blade is at each of its 50 places.
    constexpr int kPlaces = 50;
    std::vector<std::array<Region, windows.size()>> cutAt(kPlaces);
    for (int x = 0; x < kPlaces; ++x)
        for (size_t k = 0; k < windows.size(); ++k) {
            const Shown& w = windows[k];
            const Rect whole{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
            cutAt[x][k] = w.former.value_or(Region(whole))
                              .subtract(*stripFor(LeftEdge, w.rect, Point{130 + x, 0}, kWholePlane));
        }
    HoleCutter holes;

    const size_t heldBefore = desktop.regions().held();
    const DWORD gdiBefore = gdiObjects();
    const size_t roomBefore = gdiRoom();
    const DWORD handlesBefore = handleCount();
    const size_t threadsBefore = threadCount();
    const auto start = std::chrono::steady_clock::now();
    // VORLEN_LONG_RUN_CYCLES runs fewer, to see a check fail quickly.
    const char* cyclesSet = std::getenv("VORLEN_LONG_RUN_CYCLES");
    const int kCycles = cyclesSet ? std::atoi(cyclesSet) : 10000;
    // On a busy machine the other thread misses the answer bound now and
    // then: its window is passed over, or left pending, as it must be. The run
    // then cuts again, or retries the restore as the retry timer would, a
    // bounded number of times.
    constexpr int kTries = 200;
    int retries = 0;
    // A call that outlasts its wait is waited for to its end.
    // A call that outlasts its wait is waited for to its end, on a busy
    // machine for up to a minute.
    const auto recordLateEnds = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (holes.hasRunningCalls() && desktop.waitForFinishedCall(deadline)) holes.recordFinishedCalls(desktop);
        return !holes.hasRunningCalls();
    };
    for (int i = 0; i < kCycles; ++i) {
        const BladePlace blade{LeftEdge, Point{130 + i % kPlaces, 0}, 0};
        holes.cut(desktop, blade, false, ExcludedPrograms{});
        ASSERT_TRUE(recordLateEnds()) << "a cut still runs after a minute, cycle " << i;
        // A program that missed the bound is asked again only after a while:
        // the next tries wait for its answer, taking this thread's messages.
        for (int t = 0; t < kTries && holes.savedRegions().size() < windows.size(); ++t, ++retries) {
            eventually([&] { return false; }, 20);
            holes.cut(desktop, blade, false, ExcludedPrograms{});
            recordLateEnds();
        }
        ASSERT_GE(holes.savedRegions().size(), windows.size()) << "cycle " << i;
        for (size_t k = 0; k < windows.size(); ++k)
            ASSERT_EQ(desktop.windowRegion(windows[k].id), cutAt[i % kPlaces][k])
                << "cut, cycle " << i << " window " << k;
        holes.restoreAll(desktop);
        ASSERT_TRUE(recordLateEnds()) << "a restore still runs after a minute, cycle " << i;
        for (int t = 0; t < kTries && holes.hasPendingRestores(); ++t, ++retries) {
            eventually([&] { return false; }, 20);
            holes.retryPendingRestores(desktop);
            recordLateEnds();
        }
        ASSERT_TRUE(holes.savedRegions().empty())
            << "cycle " << i << ": window " << holes.savedRegions()[0].window << " pending "
            << holes.savedRegions()[0].pending << " running " << int(holes.savedRegions()[0].running);
        for (const Shown& w : windows) ASSERT_EQ(desktop.windowRegion(w.id), w.former) << "restored, cycle " << i;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t roomAfter = gdiRoom();
    // The worker threads of the last rounds end just after their calls.
    eventually([&] { return threadCount() <= threadsBefore; });
    const DWORD handlesAfter = handleCount();
    const size_t threadsAfter = threadCount();
    std::printf("%d cycles in %.1f s, %d tried again; regions held %zu -> %zu; GDI objects %lu -> %lu; "
                "room for GDI objects %zu -> %zu; handles %lu -> %lu; threads %zu -> %zu\n",
                kCycles, seconds, retries, heldBefore, desktop.regions().held(), gdiBefore, gdiObjects(), roomBefore,
                roomAfter, handlesBefore, handlesAfter, threadsBefore, threadsAfter);

    EXPECT_EQ(desktop.regions().held(), heldBefore);
    EXPECT_LE(gdiObjects(), gdiBefore);
    // A few objects the system makes once for the process may come; one a
    // cycle would take ten thousand places.
    EXPECT_GE(roomAfter + 100, roomBefore) << "GDI objects leaked";
    // The same for the handles of the process and its threads.
    EXPECT_LE(handlesAfter, handlesBefore + 100) << "handles leaked";
    EXPECT_LE(threadsAfter, threadsBefore) << "threads left behind";
    DestroyWindow(plain);
    DestroyWindow(shaped);
}

}  // namespace
}  // namespace vorlen::win

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "helper") {
        std::wstring event(argv[2], argv[2] + std::strlen(argv[2]));
        return vorlen::win::runHelper(event.c_str());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
