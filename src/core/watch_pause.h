#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/watch_state.h"
#include "core/wiper_settings.h"

namespace vorlen {

// The session's news, numbered as the system numbers them (the wParam of
// WM_WTSSESSION_CHANGE).
enum class SessionEvent : uint32_t {
    ConsoleConnect = 1,
    ConsoleDisconnect = 2,
    RemoteConnect = 3,
    RemoteDisconnect = 4,
    Logon = 5,
    Logoff = 6,
    Lock = 7,
    Unlock = 8,
    RemoteControl = 9,
};

// The state of the session's display, as the system's power notification
// tells it: 0 off, 1 on, 2 dimmed.
enum class DisplayState : uint32_t { Off = 0, On = 1, Dimmed = 2 };

// When the watch timer stands still: while nobody can see the desktop (the
// session locked, or shown on no terminal, or its display off) the blade and
// the cover have nothing to do, and a tick twice a second only keeps the
// processor awake. Each reason holds until its own counter-news: the display
// coming on in a locked session leaves the watch still, and so does an unlock
// while the display is off.
class WatchPause {
public:
    // What a piece of news asks of the timer.
    enum class Turn { None, Stop, Restart };

    Turn onSession(SessionEvent event);
    // A dimmed display can still be seen.
    Turn onDisplay(DisplayState state);
    bool paused() const { return reasons_ != 0; }

private:
    Turn set(uint32_t reason, bool holds);

    uint32_t reasons_ = 0;
};

// The watch state as the first tick after a pause is to find it: it acts on
// what the user does from their return on, not on what was under way when
// they left. cursor and inputTime are the cursor and the last input time at
// the return. The idle time counts from the return (an open cover stays open
// until the user moves the mouse or presses a key after it), and a rest at an
// edge that the pause interrupted starts again; input given while nobody
// could see the desktop (the password typed to unlock it, the movement or key
// that woke the display) is no activity. The hot keys' latch and a wait at an
// edge already served stay as they were.
void resumeAfterPause(WatchState& state, const WiperSettings& settings, Point cursor, uint32_t inputTime);

}  // namespace vorlen
