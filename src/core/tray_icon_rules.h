#pragma once
// The rules of the program's one tray icon that need no window: which shell
// messages open its menu and where, the guard that keeps tray messages from nesting, the
// tip cut to the shell's field, whether the icon is wanted and held by the
// shell, and the errors the user is shown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/geometry.h"
#include "core/text_ids.h"

namespace vorlen {

// The icon's identifier toward the shell, which the shell's callback messages
// for the icon carry.
inline constexpr uint32_t kTrayIconId = 1;

// What the shell reports for an icon, from its callback message. The shell
// speaks in one of two forms. The first: wParam the identifier, lParam the
// mouse message. Once the icon has asked for the fourth version (Vista on):
// lParam's low word the event, its high word the identifier, and wParam the
// point of the event on the screen, the cursor's for the mouse and the icon's
// for the keyboard. The first form's lParam is a message below 0x10000 and
// the identifier is never 0, so lParam alone tells the forms apart, also from a
// shell that took no version.
struct TrayEvent {
    uint32_t iconId;
    uint32_t event;
    // The point, in the fourth version's form only.
    std::optional<Point> at;
};
TrayEvent trayEventOf(uintptr_t wParam, intptr_t lParam);

// Where a tray event opens the menu, if it does.
enum class TrayMenuPlace {
    None,
    // A press of the mouse: where the cursor is as the event is handled.
    AtCursor,
    // The keyboard (Enter, Space or the menu key on the icon chosen with
    // Win+B and the arrows): at the icon, the point the shell gives (at the
    // cursor from a shell that gives none).
    AtIcon,
};

// Which events open the menu. A left or right button going down on our icon
// opens it, on the press, not on the release. In the fourth version the shell
// also tells the keyboard's choices: NIN_KEYSELECT (Space, Enter), NIN_SELECT
// (Enter) and WM_CONTEXTMENU (the menu key, Shift+F10), which open it at the
// icon. The shell sends NIN_SELECT and WM_CONTEXTMENU after a click's release
// too: the press opened the menu then, and they do nothing. Every event the
// shell sends must pass here, also one that comes while the menu is open.
class TrayMenuTrigger {
public:
    TrayMenuPlace onEvent(const TrayEvent& e);

private:
    // The last event was a button's release (moves of the mouse aside).
    bool afterRelease_ = false;
};
// How many leading UTF-16 units of text fit in a zero-terminated field of
// fieldUnits units, without splitting a surrogate pair.
template <class Ch>
size_t unitsThatFit(std::basic_string_view<Ch> text, size_t fieldUnits) {
    static_assert(sizeof(Ch) == 2, "UTF-16 text");
    if (fieldUnits == 0) return 0;
    if (text.size() < fieldUnits) return text.size();
    size_t n = fieldUnits - 1;
    if (n > 0) {
        auto last = static_cast<uint16_t>(text[n - 1]);
        if (last >= 0xD800 && last <= 0xDBFF) --n;  // its low surrogate is cut off
    }
    return n;
}

// Tray messages are handled one at a time. Handling one re-enters the message
// loop (the pending messages before the menu, the menu's own loop); a tray
// message that arrives meanwhile is dropped, not kept for later.
class TrayMessageGuard {
public:
    // Runs handle unless another message is being handled; false when dropped.
    template <class F>
    bool handle(F&& handle) {
        if (busy_) return false;
        Busy busy(busy_);
        handle();
        return true;
    }
    bool busy() const { return busy_; }

private:
    // Cleared also when the handler throws.
    class Busy {
    public:
        explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
        ~Busy() { flag_ = false; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        bool& flag_;
    };
    bool busy_ = false;
};

// The notification area as the icon reaches it.
class NotificationArea {
public:
    // False when the shell refused the icon.
    virtual bool add() = 0;
    // The shell's answer does not matter: the icon is gone either way.
    virtual void remove() = 0;

protected:
    ~NotificationArea() = default;
};

// Whether the program wants its icon in the notification area, and whether
// the shell holds it. A refused add (a shell whose taskbar is not made yet)
// leaves the icon wanted but not added; it is added when the shell announces
// a new taskbar. The shell never holds an icon the program does not want.
class TrayIconPresence {
public:
    explicit TrayIconPresence(NotificationArea& area) : area_(area) {}

    // The program asks for the icon. Asking again does nothing, even after a
    // refused add. Without a picture the icon is not wanted. Returns the
    // error to show, if any.
    std::optional<TextId> show(bool hasPicture);
    // The program asks for no icon.
    void hide();
    // The shell has made its taskbar anew and holds none of the old icons:
    // a wanted icon is added again. Returns the error to show, if any.
    std::optional<TextId> taskbarCreated();

    bool wanted() const { return wanted_; }
    bool added() const { return added_; }

private:
    std::optional<TextId> add();

    NotificationArea& area_;
    bool wanted_ = false;
    bool added_ = false;
};

}  // namespace vorlen
