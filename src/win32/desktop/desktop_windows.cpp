#include "win32/desktop/desktop_windows.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "core/eligibility.h"
#include "core/restore_journal.h"
#include "win32/platform/handles.h"
#include "win32/platform/program_names.h"
#include "win32/platform/rect_conversions.h"

namespace vorlen::win {

namespace {

// When the process started (100 ns since 1601), so that a later process that
// gets the same id is told apart; 0 when the system does not say. The limited
// right is granted even for most processes of other users and elevated ones.
std::uint64_t processStarted(DWORD pid) {
    const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return 0;
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// SetWindowRgn, after which the region is the window's or deleted with the
// call. A call with neither a region nor removesRegion (its region could not
// be made) is refused.
bool give(const DesktopWindows::SetRegion& setRegion, HWND window, RegionHandle& region, bool removesRegion) {
    if (removesRegion) return setRegion(window, nullptr, TRUE) != 0;
    if (!region || !setRegion(window, region.get(), TRUE)) return false;
    region.release();  // the system's now
    return true;
}

BOOL CALLBACK addToList(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

}  // namespace

// The walk goes over one snapshot of the z-order, taken at its top: asked
// window by window, the system skips windows whenever another program
// restacks its own meanwhile, as giving a window a region may make it do.
WindowId DesktopWindows::topWindow() {
    zOrder_.clear();
    cursor_ = 0;
    EnumWindows(addToList, reinterpret_cast<LPARAM>(&zOrder_));
    return zOrder_.empty() ? 0 : idOf(zOrder_.front());
}

WindowId DesktopWindows::nextWindow(WindowId w) {
    const HWND h = hwndOf(w);
    auto it = cursor_ < zOrder_.size() && zOrder_[cursor_] == h ? zOrder_.begin() + cursor_
                                                                : std::find(zOrder_.begin(), zOrder_.end(), h);
    if (it == zOrder_.end()) return idOf(GetWindow(h, GW_HWNDNEXT));
    cursor_ = static_cast<size_t>(it - zOrder_.begin()) + 1;
    return cursor_ < zOrder_.size() ? idOf(zOrder_[cursor_]) : 0;
}

bool DesktopWindows::isVisible(WindowId w) { return IsWindowVisible(hwndOf(w)) != FALSE; }

bool DesktopWindows::isCloaked(WindowId w) { return cloak_.isCloaked(hwndOf(w)); }

bool DesktopWindows::isMinimised(WindowId w) { return IsIconic(hwndOf(w)) != FALSE; }

bool DesktopWindows::exists(WindowId w) { return IsWindow(hwndOf(w)) != FALSE; }

std::u16string DesktopWindows::title(WindowId w) {
    // GetWindowText would ask a window of this process for its text, and wait
    // if its thread hangs; the title the system keeps is the same for a
    // top-level window.
    wchar_t text[kTitleCharsSeen + 2] = {};
    InternalGetWindowText(hwndOf(w), text, kTitleCharsSeen + 1);
    std::u16string t;
    for (const wchar_t* c = text; *c; ++c) t.push_back(static_cast<char16_t>(*c));
    return t;
}

Rect DesktopWindows::windowRect(WindowId w) {
    RECT r{};
    GetWindowRect(hwndOf(w), &r);
    return toRect(r);
}

std::optional<Region> DesktopWindows::windowRegion(WindowId w) {
    // GetWindowRgn copies into a region of ours; its shape before does not matter.
    RegionOwner::Held copy = regions_.rect(RECT{});
    if (!copy || GetWindowRgn(hwndOf(w), copy.get()) == ERROR) return std::nullopt;
    return readRegion(copy.get());
}

std::vector<WindowId> DesktopWindows::answering(std::span<const WindowId> windows) {
    asked_ = RegionRounds::Clock::now();
    std::vector<HWND> hwnds;
    hwnds.reserve(windows.size());
    for (WindowId w : windows) hwnds.push_back(hwndOf(w));
    const std::vector<bool> answers = probe_.ask(hwnds);
    std::vector<WindowId> yes;
    for (size_t i = 0; i < windows.size(); ++i)
        if (answers[i]) yes.push_back(windows[i]);
    return yes;
}

bool DesktopWindows::setWindowRegion(WindowId w, const Region* region) {
    startRegionCall(w, region);
    return awaitRegionCalls().front() == RegionCallOutcome::Taken;
}

RegionCallId DesktopWindows::startRegionCall(WindowId w, const Region* region) {
    started_.reserve(started_.size() + 1);
    // A region that could not be made must not become "no region" by
    // accident: the call is then refused.
    auto made = std::make_shared<RegionHandle>(region ? regions_.fromRegion(*region).release() : nullptr);
    const HWND h = hwndOf(w);
    const bool removes = region == nullptr;
    // The calling thread's own windows, and windows gone, are called on it.
    DWORD thread = GetWindowThreadProcessId(h, nullptr);
    if (thread == GetCurrentThreadId()) thread = 0;
    started_.push_back(RegionRounds::Call{
        ++lastCall_, w, thread, [set = setRegion_, h, made, removes] { return give(*set, h, *made, removes); }});
    return lastCall_;
}

std::vector<RegionCallOutcome> DesktopWindows::awaitRegionCalls() {
    return calls_.run(std::exchange(started_, {}), asked_ + std::chrono::milliseconds(kOperationWaitMs));
}

std::vector<FinishedRegionCall> DesktopWindows::finishedRegionCalls() { return calls_.takeFinished(); }

bool DesktopWindows::waitForFinishedCall(RegionRounds::Clock::time_point deadline) {
    return calls_.waitForAnEnd(deadline);
}

std::optional<WindowIdentity> DesktopWindows::identity(WindowId w) {
    // None of these calls waits on the window's program.
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(hwndOf(w), &pid)) return std::nullopt;
    wchar_t name[kMaxJournalClassChars + 2] = {};
    const int n = GetClassNameW(hwndOf(w), name, static_cast<int>(std::size(name)));
    if (n <= 0) return std::nullopt;
    return WindowIdentity{pid, std::u16string(name, name + n), processStarted(pid)};
}

std::u16string DesktopWindows::programName(WindowId w) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(hwndOf(w), &pid)) return {};
    const auto key = std::make_pair(hwndOf(w), pid);
    if (auto it = programNames_.find(key); it != programNames_.end()) return it->second;
    if (programNames_.size() >= kProgramNamesKept) programNames_.clear();
    std::u16string name = programNameOfProcess(pid);
    if (!name.empty()) programNames_.emplace(key, name);  // one not read is asked again
    return name;
}

}  // namespace vorlen::win
