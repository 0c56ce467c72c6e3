#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "win32/desktop/monitor_backgrounds.h"
#include "win32/platform/window.h"

namespace vorlen::win {

// The All-Wipe cover: a borderless, top-most window over every monitor that
// shows nothing but each monitor's desktop background. It is owned by the blade's
// window, so it goes with it; it is made for each opening and freed on close.
class CoverWindow : public Window {
public:
    // onKeyDown: a key went down on the cover.
    explicit CoverWindow(std::function<void()> onKeyDown) : onKeyDown_(std::move(onKeyDown)) {}

    // Makes the window hidden, with its background read from the desktop.
    bool create(HWND owner);
    // Over every monitor, in front, with the keyboard.
    void show();

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void eraseBackground(HDC dc);
    // The monitors' own wallpapers have come: painted from now on.
    void takeOwnWallpapers();
    // Over every monitor as they lie now.
    void coverMonitors();

    std::function<void()> onKeyDown_;
    // Read when the cover is made and kept for its life only: the user may
    // change the wallpaper before the next one.
    std::optional<MonitorBackgrounds> background_;
    // The monitors it covers, asked when it is made and when they change.
    MonitorLayout monitors_;
    // The monitors' own wallpapers, once the system has named them.
    std::shared_ptr<MonitorWallpapersAnswer> ownWallpapers_;
};

}  // namespace vorlen::win
