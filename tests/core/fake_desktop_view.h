#pragma once
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/desktop_view.h"
#include "res/vorlen_identity.h"
#include "fake_desktop.h"

namespace vorlen {

// The desktop as the watch timer sees it, without a clock: the test sets the
// cursor, the keys, the foreground window, the monitors and whether the blade
// shows, and counts the questions that should be asked only when needed.
class FakeDesktopView : public DesktopView {
public:
    FakeDesktopView() { blade = addWindow(u"" VORLEN_TITLE, Rect{-3, 0, 3, 768}); }

    // A top-level window on top of the others.
    WindowId addWindow(std::u16string title, Rect rect, bool visible = true) {
        return desk.add(FakeDesktop::Window{std::move(title), rect, visible, std::nullopt}, true);
    }

    // The windows are asked only, but the interface they share with hole
    // cutting is not a read-only one.
    mutable FakeDesktop desk;
    WindowId blade = 0;
    Point cursor{512, 384};
    bool ctrl = false;
    bool shift = false;
    bool button = false;
    uint32_t lastInput = 0;
    WindowId foreground = 0;
    // The first is the primary monitor.
    MonitorLayout layout{{Rect{0, 0, 1024, 768}}};
    // Client areas that differ from the window rectangle.
    std::unordered_map<WindowId, Rect> clients;
    std::set<WindowId> own;
    std::set<WindowId> shell;
    bool visible = true;
    mutable int shiftAsked = 0;
    mutable int foregroundAsked = 0;
    mutable int buttonAsked = 0;

    Point cursorPos() const override { return cursor; }
    bool ctrlHeld() const override { return ctrl; }
    uint32_t lastInputTime() const override { return lastInput; }
    bool shiftHeld() const override {
        ++shiftAsked;
        return shift;
    }
    bool mouseButtonHeld() const override {
        ++buttonAsked;
        return button;
    }
    WindowSystem& windows() const override { return desk; }
    WindowId bladeWindow() const override { return blade; }
    WindowId foregroundWindow() const override {
        ++foregroundAsked;
        return foreground;
    }
    std::span<const Monitor> monitors() const override { return layout; }
    Rect clientRect(WindowId w) const override {
        auto it = clients.find(w);
        return it != clients.end() ? it->second : desk.windowRect(w);
    }
    bool isOwnWindow(WindowId w) const override { return w == blade || own.contains(w); }
    bool isDesktopShell(WindowId w) const override { return shell.contains(w); }
    bool bladeVisible() const override { return visible; }
};

}  // namespace vorlen
