#pragma once
#include <windows.h>

#include <functional>
#include <optional>

#include "desktop_background.h"
#include "window.h"

namespace vorlen::win {

// The All-Wipe cover: a borderless, top-most window over the whole screen
// that shows nothing but the desktop's background. It is owned by the blade's
// window, so it goes with it; it is made for each opening and freed on close.
class CoverWindow : public Window {
public:
    // onKeyDown: a key went down on the cover.
    explicit CoverWindow(std::function<void()> onKeyDown) : onKeyDown_(std::move(onKeyDown)) {}

    // Makes the window hidden, with its background read from the desktop.
    bool create(HWND owner);
    // Maximised over the screen, in front, with the keyboard.
    void show();

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void eraseBackground(HDC dc);

    std::function<void()> onKeyDown_;
    // Read when the cover is made and kept for its life only: the user may
    // change the wallpaper before the next one.
    std::optional<DesktopBackground> background_;
};

}  // namespace vorlen::win
