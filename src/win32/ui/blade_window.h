#pragma once
#include <windows.h>

#include "core/geometry.h"
#include "core/input_rules.h"
#include "core/watch_pause.h"
#include "win32/platform/handles.h"
#include "win32/platform/window.h"

namespace vorlen::win {

// The blade: a borderless, top-most strip along one screen edge, and the
// program's main window. It draws itself, runs its own drag and turns the
// mouse and keys on it into the intents of BladeWindow::Listener; the
// program's own messages, timer and hot keys (win32/ui/window_messages.h)
// and the system's news (the session, the displays) become calls of the
// listener too, each by name. Any other message gets the default handling.
class BladeWindow : public Window {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Ctrl with a right click: the way to the settings without a tray icon.
        virtual void onOpenSettingsRequested() = 0;
        // A right press: step inward and cut, where the settings allow it.
        virtual void onStepRequested() = 0;
        // The drag's move loop has ended. It dispatches the program's
        // messages, so anything may have happened meanwhile, the blade's
        // closing too.
        virtual void onMoveLoopEnded() = 0;
        // After a press (and a drag), the windows are cut at the blade's place;
        // singleWindow: only the topmost one. Never asked once the blade is gone.
        virtual void onCutRequested(bool singleWindow) = 0;
        virtual void onEscape() = 0;
        // A key went down on the blade that counts as the user's activity.
        virtual void onKeyActivity() = 0;
        // A tick of the watch timer (kWatchTimerId).
        virtual void onWatchTick() = 0;
        // A hot key of the blade's went down: kAllWipeHotKeyId or kStepHotKeyId.
        virtual void onHotKey(int32_t id) = 0;
        // The displays changed; the default handling follows.
        virtual void onDisplayChanged() = 0;
        // The blade's display has another DPI now.
        virtual void onDpiChanged(UINT dpi) = 0;
        // The system asks whether the session may end: the answer.
        virtual bool onQueryEndSession() = 0;
        // The session ends.
        virtual void onSessionEnding() = 0;
        // The session was locked or unlocked, or came to a terminal or left
        // it (WM_WTSSESSION_CHANGE), once its news is asked for.
        virtual void onSessionChanged(SessionEvent event) = 0;
        // The session's display went off, on or dim (a power setting's
        // notification), once its news is asked for.
        virtual void onDisplayStateChanged(DisplayState state) = 0;
        // The wiper could not write the restore journal (kJournalRefusedMessage).
        virtual void onJournalRefused(uint32_t error) = 0;
        // A second start asked for the tray icon ("/s") or for the settings.
        virtual void onSecondStart(bool traySwitch) = 0;
        // The window is being destroyed: the program ends.
        virtual void onBladeDestroyed() = 0;
    };

    explicit BladeWindow(Listener& listener);
    ~BladeWindow() override { destroy(); }

    // Makes the window, hidden, owned by a window that is never shown.
    bool create();

    // Puts the blade home at edge: its centre line offset pixels inside that
    // edge of screen, width pixels thick; its drag stays on screen from now
    // on. A value that is no edge leaves the place as it is. The blade shows, activated only when none of another
    // program's windows is in front.
    void goHome(int32_t edge, int32_t width, int32_t offset, const Rect& screen);
    void moveTo(Point topLeft);
    void show();
    void hide();
    bool visible() const { return IsWindowVisible(hwnd()) != FALSE; }
    // The message a second start posts to the blade, as this session registers it.
    UINT secondStartMessage() const { return secondStartMessage_; }
    // The blade's own move loop runs: the user is dragging it.
    bool dragging() const { return inDrag_; }
    Bounds bounds() const;
    void setColor(int32_t color);

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void raise();
    void onButtonDown(MouseButton button, HeldInput held, int x, int y);
    LRESULT onMoving(RECT* proposed);
    void paint();

    Listener& listener_;
    const UINT secondStartMessage_;
    WindowHandle owner_;
    BrushHandle brush_;
    // The edge and the monitor of the last placement: the axis of the drag
    // and the cursor, and where the drag stops.
    int32_t edge_ = 0;
    Rect monitor_{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // Set while the blade's own move loop runs, so that only its moves are held
    // to the axis (the system marks them differently across versions).
    bool inDrag_ = false;
};

}  // namespace vorlen::win
