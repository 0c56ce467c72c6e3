#include "desktop_windows.h"

#include <iterator>

#include "eligibility.h"
#include "restore_journal.h"

namespace vorlen::win {

WindowId DesktopWindows::topWindow() { return idOf(GetWindow(GetDesktopWindow(), GW_CHILD)); }

WindowId DesktopWindows::nextWindow(WindowId w) { return idOf(GetWindow(hwndOf(w), GW_HWNDNEXT)); }

bool DesktopWindows::isVisible(WindowId w) { return IsWindowVisible(hwndOf(w)) != FALSE; }

std::u16string DesktopWindows::title(WindowId w) {
    wchar_t text[kTitleCharsSeen + 2] = {};
    GetWindowTextW(hwndOf(w), text, kTitleCharsSeen + 1);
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

bool DesktopWindows::setWindowRegion(WindowId w, const Region* region) {
    if (!region) return SetWindowRgn(hwndOf(w), nullptr, TRUE) != 0;
    // A region that could not be made must not become "no region" by accident.
    RegionOwner::Held made = regions_.fromRegion(*region);
    return made && made.giveTo(hwndOf(w));
}

std::optional<WindowIdentity> DesktopWindows::identity(WindowId w) {
    // Neither call waits on the window's program.
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(hwndOf(w), &pid)) return std::nullopt;
    wchar_t name[kMaxJournalClassChars + 2] = {};
    const int n = GetClassNameW(hwndOf(w), name, static_cast<int>(std::size(name)));
    if (n <= 0) return std::nullopt;
    return WindowIdentity{pid, std::u16string(name, name + n)};
}

}  // namespace vorlen::win
