// Cut and restore of N real top-level windows through Vorlen's own code,
// without and with its restore journal, against a loop in the same run that
// makes the fewest Win32 calls for the same cuts and restores: first windows
// of this process, then windows of four helper processes (this program
// started again), then the same with one helper stopping inside
// WM_WINDOWPOSCHANGING in every round, where the bare loop cuts and restores
// only the answering windows. Run under Wine; prints the times and their
// ratios or differences to the bare loop.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/hole_cutter.h"
#include "win32/desktop/desktop_windows.h"
#include "win32/desktop/journal_file.h"
#include "win32/desktop/wiper.h"
#include "win32_seams.h"

namespace {

using WiperSeam = vorlen::TestSeam<vorlen::win::Wiper>;

using vorlen::BladePlace;
using vorlen::HoleCutter;
using vorlen::Point;
using vorlen::Region;
using vorlen::win::DesktopWindows;

constexpr int kBladeX = 300;
constexpr int kHelpers = 4;

// Popups: on a bare X server a captioned window waits for a window manager
// when it is destroyed. Every other window has an elliptic region of its own.
std::vector<HWND> makeWindows(int count, int first = 0, WNDPROC proc = DefWindowProcW) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"VorlenBenchWindow";
    RegisterClassW(&wc);
    std::vector<HWND> windows;
    for (int i = first; i < first + count; ++i) {
        const int x = (i * 37) % 600, y = (i * 23) % 450, w = 320, h = 240;
        wchar_t title[32];
        swprintf(title, 32, L"Bench window %d", i);
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, title, WS_POPUP | WS_BORDER, x, y, w, h, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        if (i % 2) SetWindowRgn(hwnd, CreateEllipticRgn(0, 0, w, h), FALSE);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        windows.push_back(hwnd);
    }
    return windows;
}

void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The cut with the fewest calls: no copy of a region is read out of the
// system, the former region's handle itself is kept for the restore (null when
// the window had none), and one strip region serves every window.
HRGN bareCut(HWND w, HRGN strip, HRGN& former) {
    RECT r;
    GetWindowRect(w, &r);
    former = CreateRectRgn(0, 0, 0, 0);
    HRGN cut = CreateRectRgn(0, 0, r.right - r.left, r.bottom - r.top);
    if (GetWindowRgn(w, former) != ERROR) {
        CombineRgn(cut, former, nullptr, RGN_COPY);
    } else {
        DeleteObject(former);
        former = nullptr;
    }
    SetRectRgn(strip, 0, 0, kBladeX - r.left, r.bottom - r.top);
    CombineRgn(cut, cut, strip, RGN_DIFF);
    return cut;
}

// The same walk and test as Vorlen's, then bareCut and a plain restore; only
// the windows in `only` when it is given.
void bareCutAndRestore(HWND blade, const std::unordered_set<HWND>* only = nullptr) {
    struct Former {
        HWND window;
        HRGN region;
    };
    std::vector<Former> saved;
    HRGN strip = CreateRectRgn(0, 0, 0, 0);
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w) || w == blade) continue;
        // Given the windows, it needs no title: reading another process's
        // window's title by message would cost a round trip each.
        wchar_t title[80];
        if (only ? !only->contains(w) : GetWindowTextW(w, title, 80) == 0 || wcsstr(title, L"Program Manager"))
            continue;
        HRGN former;
        HRGN cut = bareCut(w, strip, former);
        if (!SetWindowRgn(w, cut, TRUE)) DeleteObject(cut);
        saved.push_back(Former{w, former});
    }
    DeleteObject(strip);
    for (const Former& f : saved)
        if (!SetWindowRgn(f.window, f.region, TRUE) && f.region) DeleteObject(f.region);
}

void vorlenCutAndRestore(DesktopWindows& desktop, HoleCutter& holes, HWND blade) {
    holes.cut(desktop, BladePlace{vorlen::LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)}, false,
              vorlen::ExcludedPrograms{});
    holes.restoreAll(desktop);
}

template <class F>
double millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best round shows the cost itself; the median shows what the machine,
// shared with other work, made of it.
double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The regions both ways leave mid-cut must be the same, or the race is unfair.
bool sameCuts(const std::vector<HWND>& windows, HWND blade) {
    DesktopWindows desktop;
    HoleCutter holes;
    holes.cut(desktop, BladePlace{vorlen::LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)}, false,
              vorlen::ExcludedPrograms{});
    std::vector<std::optional<Region>> ours;
    for (HWND w : windows) ours.push_back(desktop.windowRegion(DesktopWindows::idOf(w)));
    holes.restoreAll(desktop);
    // The bare loop restores at once, so its cuts are compared one by one.
    bool same = true;
    HRGN strip = CreateRectRgn(0, 0, 0, 0);
    for (size_t i = 0; i < windows.size(); ++i) {
        HRGN former;
        HRGN cut = bareCut(windows[i], strip, former);
        same = same && ours[i] && *ours[i] == vorlen::win::readRegion(cut);
        DeleteObject(cut);
        if (former) DeleteObject(former);
    }
    DeleteObject(strip);
    return same;
}

// ---------------------------------------------------------------- windows of other processes

// The events a helper shares with the bench, by name: "stop" makes the
// helper's thread stop inside its next WM_WINDOWPOSCHANGING until "go on".
std::wstring eventName(DWORD benchPid, int helper, const wchar_t* what) {
    return L"VorlenBench-" + std::to_wstring(benchPid) + L"-" + std::to_wstring(helper) + L"-" + what;
}

struct HelperEvents {
    HANDLE stop, goOn;
};

LRESULT CALLBACK helperWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_WINDOWPOSCHANGING) {
        const auto* events = reinterpret_cast<const HelperEvents*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (events && WaitForSingleObject(events->stop, 0) == WAIT_OBJECT_0)
            WaitForSingleObject(events->goOn, INFINITE);
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// The helper process: owns windows first .. first + count - 1 until told to quit.
int runHelper(DWORD benchPid, int helper, int first, int count) {
    HelperEvents events{OpenEventW(EVENT_ALL_ACCESS, FALSE, eventName(benchPid, helper, L"stop").c_str()),
                        OpenEventW(EVENT_ALL_ACCESS, FALSE, eventName(benchPid, helper, L"go-on").c_str())};
    const HANDLE ready = OpenEventW(EVENT_ALL_ACCESS, FALSE, eventName(benchPid, helper, L"ready").c_str());
    if (!events.stop || !events.goOn || !ready) return 1;
    const std::vector<HWND> windows = makeWindows(count, first, helperWindowProc);
    for (HWND w : windows) SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&events));
    SetEvent(ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    for (HWND w : windows) DestroyWindow(w);
    for (HANDLE h : {events.stop, events.goOn, ready}) CloseHandle(h);
    return 0;
}

// Four helper processes that own `count` windows between them.
class Helpers {
public:
    explicit Helpers(int count) {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        const DWORD self = GetCurrentProcessId();
        for (int h = 0; h < kHelpers; ++h) {
            Helper helper;
            helper.stop = CreateEventW(nullptr, FALSE, FALSE, eventName(self, h, L"stop").c_str());
            helper.goOn = CreateEventW(nullptr, FALSE, FALSE, eventName(self, h, L"go-on").c_str());
            helper.ready = CreateEventW(nullptr, TRUE, FALSE, eventName(self, h, L"ready").c_str());
            const int first = h * count / kHelpers, share = (h + 1) * count / kHelpers - first;
            std::wstring command = L"\"" + std::wstring(exe) + L"\" helper " + std::to_wstring(self) + L" " +
                                   std::to_wstring(h) + L" " + std::to_wstring(first) + L" " + std::to_wstring(share);
            STARTUPINFOW si{};
            si.cb = sizeof si;
            if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                               &helper.process))
                WaitForSingleObject(helper.ready, INFINITE);
            helpers_.push_back(helper);
        }
    }
    ~Helpers() {
        for (Helper& h : helpers_) {
            SetEvent(h.goOn);
            PostThreadMessageW(h.process.dwThreadId, WM_QUIT, 0, 0);
            if (WaitForSingleObject(h.process.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(h.process.hProcess, 1);
            for (HANDLE x : {h.process.hProcess, h.process.hThread, h.stop, h.goOn, h.ready}) CloseHandle(x);
        }
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // The windows of the helpers from..to-1.
    std::unordered_set<HWND> windows(int from, int to) const {
        std::unordered_set<DWORD> pids;
        for (int h = from; h < to; ++h) pids.insert(helpers_[h].process.dwProcessId);
        std::unordered_set<HWND> found;
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pids.contains(pid) && IsWindowVisible(w)) found.insert(w);
        }
        return found;
    }
    void stopInsideNextCall(int h) const { SetEvent(helpers_[h].stop); }
    void goOn(int h) const { SetEvent(helpers_[h].goOn); }

private:
    struct Helper {
        PROCESS_INFORMATION process{};
        HANDLE stop = nullptr, goOn = nullptr, ready = nullptr;
    };
    std::vector<Helper> helpers_;
};

// Waits for the calls left running, and gives back what they cut after all.
void settle(DesktopWindows& desktop, HoleCutter& holes) {
    for (int i = 0; i < 1000 && (holes.hasRunningCalls() || holes.hasPendingRestores()); ++i) {
        if (holes.hasRunningCalls())
            desktop.runningCalls().waitForAnEnd(vorlen::RegionRounds::Clock::now() + std::chrono::seconds(10));
        holes.recordFinishedCalls(desktop);
        holes.retryPendingRestores(desktop);
    }
}

double worst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// The windows of four helper processes, all answering; then with the last
// helper stopping inside its first region call of every Vorlen round.
void benchOtherProcesses(HWND blade) {
    std::printf("\nwindows of %d helper processes; Vorlen's blade waits for a part of the calls, the rest\n"
                "end on the worker threads: \"done\" is until every window has its region back\n",
                kHelpers);
    std::printf("%8s %7s  %-7s %13s %11s %7s %11s %7s\n", "windows", "rounds", "", "bare loop ms", "blade ms", "ratio",
                "done ms", "ratio");
    for (const int count : {50, 200}) {
        Helpers helpers(count);
        const std::unordered_set<HWND> all = helpers.windows(0, kHelpers);
        DesktopWindows desktop;
        HoleCutter holes;
        const int rounds = count <= 50 ? 11 : 5;
        std::vector<double> bare, ours, done;
        for (int round = 0; round < 2 * rounds; ++round) {
            if ((round / 2 + round) % 2 == 0) {
                bare.push_back(millis([&] { bareCutAndRestore(blade, &all); }));
            } else {
                done.push_back(millis([&] {
                    ours.push_back(millis([&] { vorlenCutAndRestore(desktop, holes, blade); }));
                    settle(desktop, holes);
                }));
            }
            pumpMessages();
        }
        const auto row = [&](const char* what, double b, double o, double d) {
            std::printf("%8zu %7d  %-7s %13.1f %11.1f %7.3f %11.1f %7.3f\n", all.size(), rounds, what, b, o, o / b, d,
                        d / b);
        };
        row("best", best(bare), best(ours), best(done));
        row("median", median(bare), median(ours), median(done));
    }
    std::printf("\none helper of %d stops inside WM_WINDOWPOSCHANGING in every Vorlen round;\n"
                "the bare loop cuts and restores the windows of the other three\n",
                kHelpers);
    std::printf("%8s %7s  %-7s %13s %11s %13s\n", "windows", "rounds", "", "bare loop ms", "blade ms", "blade-bare");
    for (const int count : {50, 200}) {
        Helpers helpers(count);
        const std::unordered_set<HWND> answering = helpers.windows(0, kHelpers - 1);
        DesktopWindows desktop;
        HoleCutter holes;
        const int rounds = count <= 50 ? 9 : 5;
        std::vector<double> bare, ours;
        for (int round = 0; round < 2 * rounds; ++round) {
            if ((round / 2 + round) % 2 == 0) {
                bare.push_back(millis([&] { bareCutAndRestore(blade, &answering); }));
            } else {
                helpers.stopInsideNextCall(kHelpers - 1);
                ours.push_back(millis([&] { vorlenCutAndRestore(desktop, holes, blade); }));
                helpers.goOn(kHelpers - 1);
                settle(desktop, holes);
            }
            pumpMessages();
        }
        const auto row = [&](const char* what, double b, double o) {
            std::printf("%8zu %7d  %-7s %13.1f %11.1f %13.1f\n", answering.size(), rounds, what, b, o, o - b);
        };
        // Here the blade's wait is what counts: the stopped helper goes on only when the bench says so.
        row("best", best(bare), best(ours));
        row("median", median(bare), median(ours));
        row("worst", worst(bare), worst(ours));
        if (desktop.regions().held() != 0) std::printf("  %zu regions still held\n", desktop.regions().held());
    }
}

// The blade's own wait per cut and per restore over 200 windows of four helper
// processes: the wiper's thread does the work, the blade only asks for it.
// Beside it the wait when the blade's thread itself cuts and restores, and the
// bare loop's cut and restore.
void benchBladeWait(HWND blade, const std::wstring& journalPath) {
    constexpr int kCount = 200;
    Helpers helpers(kCount);
    const std::unordered_set<HWND> all = helpers.windows(0, kHelpers);
    vorlen::win::Wiper wiper(journalPath);
    wiper.restoreLeftBehind(nullptr, 0);
    WiperSeam::waitUntilIdle(wiper);
    DesktopWindows desktop;
    HoleCutter holes;
    const BladePlace place{vorlen::LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)};
    constexpr int kRounds = 9;
    std::vector<double> bare, cut, restore, cutDone, formerCut, formerRestore;
    size_t fewestCut = SIZE_MAX;
    for (int round = 0; round < 2 * kRounds; ++round) {
        if ((round / 2 + round) % 2 == 0) {
            bare.push_back(millis([&] { bareCutAndRestore(blade, &all); }));
        } else {
            cutDone.push_back(millis([&] {
                cut.push_back(millis([&] { wiper.cut(place, false, {}); }));
                WiperSeam::waitUntilIdle(wiper);
            }));
            fewestCut = std::min(fewestCut, WiperSeam::holes(wiper).savedRegions().size());
            restore.push_back(millis([&] { wiper.restoreAll(); }));
            WiperSeam::waitUntilIdle(wiper);
            formerCut.push_back(millis([&] { holes.cut(desktop, place, false, vorlen::ExcludedPrograms{}); }));
            formerRestore.push_back(millis([&] { holes.restoreAll(desktop); }));
            settle(desktop, holes);
        }
        pumpMessages();
    }
    std::printf("\nthe blade's own wait over %zu windows of %d helper processes (at least %zu cut in each\n"
                "round), against the bare loop's cut and restore; \"cut done\" is until the wiper's thread has\n"
                "cut; \"former\" is the blade's thread cutting and restoring itself\n",
                all.size(), kHelpers, fewestCut);
    std::printf("%-7s %13s %9s %9s %11s %9s %12s %14s %12s\n", "", "bare loop ms", "cut ms", "ratio", "restore ms",
                "ratio", "cut done ms", "former cut ms", "former rst ms");
    const auto row = [&](const char* what, double (*pick)(std::vector<double>)) {
        const double b = pick(bare);
        std::printf("%-7s %13.1f %9.3f %9.6f %11.3f %9.6f %12.1f %14.1f %12.1f\n", what, b, pick(cut), pick(cut) / b,
                    pick(restore), pick(restore) / b, pick(cutDone), pick(formerCut), pick(formerRestore));
    };
    row("best", [](std::vector<double> v) { return best(v); });
    row("median", [](std::vector<double> v) { return median(std::move(v)); });
}

}  // namespace

// "processes": only the windows of other processes; "blade": only the blade's wait.
int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "helper")
        return runHelper(static_cast<DWORD>(std::stoul(argv[2])), std::stoi(argv[3]), std::stoi(argv[4]),
                         std::stoi(argv[5]));
    const bool onlyProcesses = argc == 2 && std::string(argv[1]) == "processes";
    const bool onlyBlade = argc == 2 && std::string(argv[1]) == "blade";
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each row as it is measured
    HWND blade = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"Blade", WS_POPUP, kBladeX, 0, 6, 768,
                                 nullptr, nullptr, nullptr, nullptr);
    ShowWindow(blade, SW_SHOWNOACTIVATE);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    vorlen::win::JournalFile journalFile(std::wstring(temp) + L"vorlen-bench-" +
                                         std::to_wstring(GetCurrentProcessId()) + L".restore");
    if (onlyBlade) {
        benchBladeWait(blade, journalFile.path() + L".blade");
        DestroyWindow(blade);
        return 0;
    }
    if (!onlyProcesses)
        std::printf("%8s %7s  %-7s %13s %11s %7s %13s %7s\n", "windows", "rounds", "", "bare loop ms", "Vorlen ms",
                    "ratio", "+journal ms", "ratio");
    for (const int count : {50, 200}) {
        if (onlyProcesses) break;
        std::vector<HWND> windows = makeWindows(count);
        pumpMessages();
        if (!sameCuts(windows, blade)) {
            std::printf("the two ways cut differently\n");
            return 1;
        }
        DesktopWindows desktop;
        HoleCutter holes, journalled;
        vorlen::RestoreJournal journal(desktop, journalFile);
        journalled.setJournal(&journal);
        const int rounds = count <= 50 ? 31 : 15;
        std::vector<double> bare, ours, withJournal;
        // Interleaved, and each going first in every other round, so that a
        // busy moment of the machine or the display hits both alike.
        for (int round = 0; round < 2 * rounds; ++round) {
            if ((round / 2 + round) % 2 == 0) {
                bare.push_back(millis([&] { bareCutAndRestore(blade); }));
            } else {
                ours.push_back(millis([&] { vorlenCutAndRestore(desktop, holes, blade); }));
                withJournal.push_back(millis([&] { vorlenCutAndRestore(desktop, journalled, blade); }));
            }
            pumpMessages();
        }
        std::printf("%8d %7d  %-7s %13.1f %11.1f %7.3f %13.1f %7.3f\n", count, rounds, "best", best(bare), best(ours),
                    best(ours) / best(bare), best(withJournal), best(withJournal) / best(bare));
        std::printf("%8s %7s  %-7s %13.1f %11.1f %7.3f %13.1f %7.3f\n", "", "", "median", median(bare), median(ours),
                    median(ours) / median(bare), median(withJournal), median(withJournal) / median(bare));
        if (desktop.regions().held() != 0) std::printf("  %zu regions still held\n", desktop.regions().held());
        for (HWND w : windows) DestroyWindow(w);
        pumpMessages();
    }
    benchOtherProcesses(blade);
    benchBladeWait(blade, journalFile.path() + L".blade");
    DestroyWindow(blade);
    return 0;
}
