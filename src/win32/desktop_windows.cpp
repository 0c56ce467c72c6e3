#include "desktop_windows.h"

#include "eligibility.h"

namespace vorlen::win {

WindowId DesktopWindows::topWindow() { return idOf(GetWindow(GetDesktopWindow(), GW_CHILD)); }

WindowId DesktopWindows::nextWindow(WindowId w) { return idOf(GetWindow(hwndOf(w), GW_HWNDNEXT)); }

bool DesktopWindows::isVisible(WindowId w) { return IsWindowVisible(hwndOf(w)) != FALSE; }

bool DesktopWindows::isCloaked(WindowId w) { return cloak_.isCloaked(hwndOf(w)); }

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
    return Rect{r.left, r.top, r.right, r.bottom};
}

std::optional<Region> DesktopWindows::windowRegion(WindowId w) {
    // GetWindowRgn copies into a region of ours; its shape before does not matter.
    RegionOwner::Held copy = regions_.rect(RECT{});
    if (!copy || GetWindowRgn(hwndOf(w), copy.get()) == ERROR) return std::nullopt;
    return readRegion(copy.get());
}

std::vector<WindowId> DesktopWindows::answering(std::span<const WindowId> windows) {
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
    if (!region) return SetWindowRgn(hwndOf(w), nullptr, TRUE) != 0;
    // A region that could not be made must not become "no region" by accident.
    RegionOwner::Held made = regions_.fromRegion(*region);
    return made && made.giveTo(hwndOf(w));
}

}  // namespace vorlen::win
