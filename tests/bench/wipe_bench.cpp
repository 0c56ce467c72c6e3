// Cut and restore of N real top-level windows through Vorlen's own code,
// without and with its restore journal, against a loop in the same run that
// makes the fewest Win32 calls for the same cuts and restores. Run under
// Wine; prints the times and their ratios to the bare loop.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "desktop_windows.h"
#include "hole_cutter.h"
#include "journal_file.h"

namespace {

using vorlen::BladePlace;
using vorlen::HoleCutter;
using vorlen::Point;
using vorlen::Region;
using vorlen::WiperRuntime;
using vorlen::win::DesktopWindows;

constexpr int kBladeX = 300;

// Popups: on a bare X server a captioned window waits for a window manager
// when it is destroyed. Every other window has an elliptic region of its own.
std::vector<HWND> makeWindows(int count) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"VorlenBenchWindow";
    RegisterClassW(&wc);
    std::vector<HWND> windows;
    for (int i = 0; i < count; ++i) {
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

// The same walk and test as Vorlen's, then bareCut and a plain restore.
void bareCutAndRestore(HWND blade) {
    struct Former {
        HWND window;
        HRGN region;
    };
    std::vector<Former> saved;
    HRGN strip = CreateRectRgn(0, 0, 0, 0);
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w) || w == blade) continue;
        wchar_t title[80];
        if (GetWindowTextW(w, title, 80) == 0 || wcsstr(title, L"Program Manager")) continue;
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
    WiperRuntime runtime;
    holes.MakeHole(desktop, BladePlace{vorlen::LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)}, runtime);
    holes.WndRgnReset(desktop);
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
    WiperRuntime runtime;
    holes.MakeHole(desktop, BladePlace{vorlen::LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)}, runtime);
    std::vector<std::optional<Region>> ours;
    for (HWND w : windows) ours.push_back(desktop.windowRegion(DesktopWindows::idOf(w)));
    holes.WndRgnReset(desktop);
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

}  // namespace

int main() {
    HWND blade = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"Blade", WS_POPUP, kBladeX, 0, 6, 768,
                                 nullptr, nullptr, nullptr, nullptr);
    ShowWindow(blade, SW_SHOWNOACTIVATE);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    vorlen::win::JournalFile journalFile(std::wstring(temp) + L"vorlen-bench-" +
                                         std::to_wstring(GetCurrentProcessId()) + L".restore");
    std::printf("%8s %7s  %-7s %13s %11s %7s %13s %7s\n", "windows", "rounds", "", "bare loop ms", "Vorlen ms",
                "ratio", "+journal ms", "ratio");
    for (const int count : {50, 200}) {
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
        std::printf("%8d %7d  %-7s %13.1f %11.1f %7.3f %13.1f %7.3f\n", count, rounds, "best", best(bare),
                    best(ours), best(ours) / best(bare), best(withJournal), best(withJournal) / best(bare));
        std::printf("%8s %7s  %-7s %13.1f %11.1f %7.3f %13.1f %7.3f\n", "", "", "median", median(bare),
                    median(ours), median(ours) / median(bare), median(withJournal),
                    median(withJournal) / median(bare));
        if (desktop.regions().held() != 0) std::printf("  %zu regions still held\n", desktop.regions().held());
        for (HWND w : windows) DestroyWindow(w);
        pumpMessages();
    }
    DestroyWindow(blade);
    return 0;
}
