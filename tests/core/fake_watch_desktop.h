#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "fake_desktop.h"
#include "watch_tick.h"

namespace vorlen {

// The desktop as the watch timer sees it, without a clock: the test sets the
// cursor, the keys, the foreground window and the monitors, and reads what the
// tick did from `actions`.
class FakeWatchDesktop : public WatchDesktop {
public:
    explicit FakeWatchDesktop(WiperRuntime& runtime) : runtime_(runtime) {
        blade = addWindow(u"Vodivu Zeduv odu Dididar 95", Rect{-3, 0, 3, 768});
    }

    // A top-level window on top of the others.
    WindowId addWindow(std::u16string title, Rect rect, bool visible = true) {
        return desk.add(FakeDesktop::Window{std::move(title), rect, visible, std::nullopt}, true);
    }

    FakeDesktop desk;
    WindowId blade = 0;
    Point cursor{512, 384};
    bool ctrl = false;
    bool shift = false;
    WindowId foreground = 0;
    // The first is the blade's home (the primary monitor).
    std::vector<Rect> monitors{Rect{0, 0, 1024, 768}};
    // Client areas that differ from the window rectangle.
    std::unordered_map<WindowId, Rect> clients;
    std::set<WindowId> own;
    std::set<WindowId> shell;
    bool visible = true;
    std::vector<std::string> actions;
    int shiftAsked = 0;
    int foregroundAsked = 0;

    Point cursorPos() override { return cursor; }
    bool ctrlHeld() override { return ctrl; }
    bool shiftHeld() override {
        ++shiftAsked;
        return shift;
    }
    WindowSystem& windows() override { return desk; }
    WindowId bladeWindow() override { return blade; }
    WindowId foregroundWindow() override {
        ++foregroundAsked;
        return foreground;
    }
    Rect homeMonitor() override { return monitors.front(); }
    // The monitor that holds the window's centre; the home one when none does.
    Rect monitorOf(WindowId w) override {
        const Rect r = desk.windowRect(w);
        const Point c{static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
                      static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
        for (const Rect& m : monitors)
            if (m.contains(c)) return m;
        return monitors.front();
    }
    Rect clientRect(WindowId w) override {
        auto it = clients.find(w);
        return it != clients.end() ? it->second : desk.windowRect(w);
    }
    bool isOwnWindow(WindowId w) override { return w == blade || own.contains(w); }
    bool isDesktopShell(WindowId w) override { return shell.contains(w); }
    bool bladeVisible() override { return visible; }

    void SetFormPos() override {
        actions.push_back("SetFormPos");
        runtime_.HolesActive = false;
        visible = true;
    }
    void WndRgnReset() override { actions.push_back("WndRgnReset"); }
    void OpenCleaner() override { actions.push_back("OpenCleaner"); }
    void CloseCleaner() override { actions.push_back("CloseCleaner"); }
    void hideBlade() override {
        actions.push_back("hide");
        visible = false;
    }

    int count(const std::string& action) const {
        int n = 0;
        for (const auto& a : actions) n += a == action;
        return n;
    }

private:
    WiperRuntime& runtime_;
};

}  // namespace vorlen
