#pragma once
// The tray icon component: one icon with a tip in the notification area, and
// the shell's mouse messages for it turned into events and a pop-up menu.
// Any number of components may exist; they share one notification window and
// one list of identifiers, kept in this module.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "input_rules.h"

namespace vorlen {

// The callback message the shell posts for our icons (WM_USER + 102).
inline constexpr uint32_t WM_TASKTRAY = 1126;

// The shell's operations on an icon, numbered as the shell numbers them.
enum class TrayOp : uint32_t { Add = 0, Modify = 1, Delete = 2 };

// Flags of the icon record: callback message, icon and tip are valid.
inline constexpr uint32_t kTrayFlagMessage = 1;
inline constexpr uint32_t kTrayFlagIcon = 2;
inline constexpr uint32_t kTrayFlagTip = 4;
// A balloon message over the icon, with its own title and icon kind.
inline constexpr uint32_t kTrayFlagInfo = 0x10;
inline constexpr uint32_t kTrayInfoWarning = 2;

// The icon record the component keeps for the shell. Handles are opaque here.
// hWnd and uCallbackMessage are written only when the icon is added.
struct IconData {
    uintptr_t hWnd = 0;
    uint32_t uID = 0;
    uint32_t uFlags = 0;
    uint32_t uCallbackMessage = 0;
    uintptr_t hIcon = 0;
    std::string szTip;  // UTF-8; the shell side cuts it to its field
    // Only with kTrayFlagInfo: the balloon's text, title and icon kind.
    std::string szInfo;
    std::string szInfoTitle;
    uint32_t dwInfoFlags = 0;
};

// How many leading UTF-16 units of text fit in a zero-terminated field of
// fieldUnits units, without splitting a surrogate pair.
template <class Ch>
size_t tipUnitsThatFit(std::basic_string_view<Ch> text, size_t fieldUnits) {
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

// The notification area as the component reaches it. False: refused.
class TrayShell {
public:
    virtual ~TrayShell() = default;
    virtual bool notifyIcon(TrayOp op, const IconData& data) = 0;
};

// What the component needs of the component that owns it.
class TrayOwner {
public:
    virtual ~TrayOwner() = default;
    // A form can be brought to the foreground; other owners are left alone.
    virtual bool isForm() const = 0;
    virtual void setForeground() = 0;
    // Handles every message waiting in the thread's queue, then returns.
    virtual void processMessages() = 0;
    // Makes the shared notification window inside this owner; its handle.
    virtual uintptr_t createNotifyWindow() = 0;
};

// Raised by the component with one of the messages below (UTF-8).
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kMsgIconIDTooSmall[] = "0以下は指定できません";
inline constexpr char kMsgIconIDTaken[] = "同じアイコン識別子が有ります";
inline constexpr char kMsgNoIcon[] = "アイコンが指定されていません";
inline constexpr char kMsgCannotRegister[] = "タスクトレイに登録できません";

// A picture with its handle, freed by whoever implements it.
class IconPicture {
public:
    virtual ~IconPicture() = default;
    virtual uintptr_t handle() const = 0;
};

// An icon object: empty (handle 0) or holding a picture, which copies share.
// Every change is reported through OnChange.
class TIcon {
public:
    uintptr_t Handle() const { return picture_ ? picture_->handle() : 0; }
    void setPicture(std::shared_ptr<const IconPicture> picture);
    void Assign(const TIcon& other) { setPicture(other.picture_); }
    void Clear() { setPicture(nullptr); }

    std::function<void()> OnChange;

private:
    std::shared_ptr<const IconPicture> picture_;
};

class TTaskTray;

// A pop-up menu as the component shows it. When it goes, every component
// that asked for a free notification hears of it.
class TPopupMenu {
public:
    TPopupMenu() = default;
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;
    virtual ~TPopupMenu();

    // Shows the menu with its top left corner at screen point x, y; returns
    // when it closes.
    virtual void Popup(int32_t x, int32_t y) = 0;

    void FreeNotification(TTaskTray* component);
    void RemoveFreeNotification(TTaskTray* component);

private:
    std::vector<TTaskTray*> freeNotifies_;
};

class TTaskTray {
public:
    TTaskTray(TrayOwner& owner, TrayShell& shell);
    TTaskTray(const TTaskTray&) = delete;
    TTaskTray& operator=(const TTaskTray&) = delete;
    virtual ~TTaskTray();

    TPopupMenu* PopupMenuL() const { return popupMenuL_; }
    TPopupMenu* PopupMenuR() const { return popupMenuR_; }
    void setPopupMenuL(TPopupMenu* menu);
    void setPopupMenuR(TPopupMenu* menu);

    const std::string& TipString() const { return tipString_; }
    void setTipString(const std::string& tip);

    // The component's own icon; changing its picture updates the shell's.
    TIcon& Icon() { return icon_; }
    // Copies other's picture; null empties the icon and removes it from the
    // notification area.
    void setIcon(const TIcon* other);

    int32_t IconID() const { return iconID_; }
    void setIconID(int32_t id);

    bool Registered() const { return registered_; }
    void setRegistered(bool registered);
    bool IconAdded() const { return iconAdded_; }

    const IconData& iconData() const { return iconData_; }

    // Shows a warning balloon over the icon once. False when the icon is not
    // in the notification area or the shell refused; the icon is unchanged.
    bool ShowBalloon(const std::string& title, const std::string& text);

    std::function<void(TTaskTray& Seft, MouseButton button)> OnDblClick;
    std::function<void(TTaskTray& sender, HeldInput shift, int32_t x, int32_t y)> OnMouseMove;
    std::function<void(TTaskTray& sender, MouseButton button, HeldInput shift, int32_t x, int32_t y)> OnMouseDown;
    std::function<void(TTaskTray& sender, MouseButton button, HeldInput shift, int32_t x, int32_t y)> OnMouseUp;

    // After the initial values are set.
    virtual void Loaded();
    // The menu is going: every reference to it becomes null.
    virtual void Notification(TPopupMenu* menu);
    virtual void DeleteTrayIcon();
    virtual void UpdateTrayIcon();
    // The shell has lost its icons (the taskbar was made anew): add ours again.
    virtual void ReAddTrayIcon();
    virtual void DblClick(MouseButton button);
    virtual void MouseDown(MouseButton button, HeldInput shift, int32_t x, int32_t y);
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseUp(MouseButton button, HeldInput shift, int32_t x, int32_t y);

private:
    void IconChanged() { UpdateTrayIcon(); }
    void setPopupMenu(TPopupMenu*& slot, TPopupMenu* menu);

    TrayOwner& owner_;
    TrayShell& shell_;
    std::string tipString_;
    TIcon icon_;
    int32_t iconID_ = 0;
    TPopupMenu* popupMenuL_ = nullptr;
    TPopupMenu* popupMenuR_ = nullptr;
    IconData iconData_;
    bool registered_ = false;
    bool iconAdded_ = false;
};

// The module's list of identifiers, one entry per existing component, in the
// order the components were made.
struct IconIDEntry {
    int32_t id;
    TTaskTray* tray;
};
const std::vector<IconIDEntry>& IconIDList();

// The handle of the one notification window, 0 until the first icon needs it.
uintptr_t NotifyWindowHandle();
// The notification window has gone with its owner; the next icon makes a new one.
void NotifyWindowDestroyed(uintptr_t handle);

// True while a callback message is being handed to a component.
bool NotifyBusy();

// The notification window's handling of the callback message: the cursor is
// read first, then the component is looked up by wParam, and the mouse message
// in lParam becomes a call of its event method. Messages that arrive while one
// is being handled (the menu, pending messages) are dropped.
class TNotifyWindow {
public:
    explicit TNotifyWindow(std::function<Point()> cursorPos) : cursorPos_(std::move(cursorPos)) {}
    void WMTaskTray(uintptr_t wParam, intptr_t lParam);

private:
    std::function<Point()> cursorPos_;
};

}  // namespace vorlen
