#include "task_tray.h"

#include <algorithm>
#include <limits>

namespace vorlen {

namespace {

// Shared by every component of the program.
std::vector<IconIDEntry> gIconIDList;
uintptr_t gNotifyWindow = 0;
bool gNotifyBusy = false;

bool idTaken(int64_t id) {
    return std::any_of(gIconIDList.begin(), gIconIDList.end(), [id](const IconIDEntry& e) { return e.id == id; });
}

// The last entry's number plus 1, or 1 for the first component. A number that
// another component holds (possible after an identifier was rewritten) or one
// beyond the 32-bit range is passed over, so identifiers stay unique.
int32_t chooseIconID() {
    if (gIconIDList.empty()) return 1;
    int64_t id = int64_t{gIconIDList.back().id} + 1;
    for (;; ++id) {
        if (id > std::numeric_limits<int32_t>::max()) id = 1;
        if (!idTaken(id)) return static_cast<int32_t>(id);
    }
}

std::vector<IconIDEntry>::iterator entryOf(const TTaskTray* tray) {
    return std::find_if(gIconIDList.begin(), gIconIDList.end(), [tray](const IconIDEntry& e) { return e.tray == tray; });
}

}  // namespace

const std::vector<IconIDEntry>& IconIDList() { return gIconIDList; }
uintptr_t NotifyWindowHandle() { return gNotifyWindow; }
void NotifyWindowDestroyed(uintptr_t handle) {
    if (gNotifyWindow == handle) gNotifyWindow = 0;
}
bool NotifyBusy() { return gNotifyBusy; }

void TIcon::setPicture(std::shared_ptr<const IconPicture> picture) {
    picture_ = std::move(picture);
    if (OnChange) OnChange();
}

TPopupMenu::~TPopupMenu() {
    // A notified component may ask to be taken off the list meanwhile.
    const std::vector<TTaskTray*> notifies = std::move(freeNotifies_);
    for (TTaskTray* c : notifies) c->Notification(this);
}

void TPopupMenu::FreeNotification(TTaskTray* component) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
}

void TPopupMenu::RemoveFreeNotification(TTaskTray* component) {
    std::erase(freeNotifies_, component);
}

TTaskTray::TTaskTray(TrayOwner& owner, TrayShell& shell) : owner_(owner), shell_(shell) {
    iconID_ = chooseIconID();
    gIconIDList.push_back({iconID_, this});
    icon_.OnChange = [this] { IconChanged(); };
}

TTaskTray::~TTaskTray() {
    DeleteTrayIcon();
    if (auto it = entryOf(this); it != gIconIDList.end()) gIconIDList.erase(it);
    icon_.OnChange = nullptr;
    // Menus that outlive this component must not call it back.
    if (popupMenuL_) popupMenuL_->RemoveFreeNotification(this);
    if (popupMenuR_) popupMenuR_->RemoveFreeNotification(this);
}

void TTaskTray::setPopupMenu(TPopupMenu*& slot, TPopupMenu* menu) {
    if (slot == menu) return;
    TPopupMenu* old = slot;
    slot = menu;
    // The old menu keeps us on its list only while the other slot names it.
    if (old && old != popupMenuL_ && old != popupMenuR_) old->RemoveFreeNotification(this);
    if (slot) slot->FreeNotification(this);
}

void TTaskTray::setPopupMenuL(TPopupMenu* menu) { setPopupMenu(popupMenuL_, menu); }
void TTaskTray::setPopupMenuR(TPopupMenu* menu) { setPopupMenu(popupMenuR_, menu); }

void TTaskTray::Notification(TPopupMenu* menu) {
    if (popupMenuL_ == menu) popupMenuL_ = nullptr;
    if (popupMenuR_ == menu) popupMenuR_ = nullptr;
}

void TTaskTray::setTipString(const std::string& tip) {
    if (tip == tipString_) return;
    tipString_ = tip;
    UpdateTrayIcon();
}

void TTaskTray::setIcon(const TIcon* other) {
    if (other == &icon_) return;
    if (other) {
        icon_.Assign(*other);
        UpdateTrayIcon();
        return;
    }
    // Removed first, so the shell is never handed an icon without a picture.
    DeleteTrayIcon();
    icon_.Clear();
}

void TTaskTray::setIconID(int32_t id) {
    if (id < 1) throw EInvalidOperation(kMsgIconIDTooSmall);
    if (id == iconID_) return;
    if (idTaken(id)) throw EInvalidOperation(kMsgIconIDTaken);
    if (registered_) {
        DeleteTrayIcon();  // leaves under the old identifier
        registered_ = true;
    }
    iconID_ = id;
    if (auto it = entryOf(this); it != gIconIDList.end()) it->id = id;
    UpdateTrayIcon();
}

void TTaskTray::setRegistered(bool registered) {
    if (registered == registered_) return;
    if (registered) {
        if (icon_.Handle() == 0) throw EInvalidOperation(kMsgNoIcon);
        registered_ = true;
        UpdateTrayIcon();
    } else {
        DeleteTrayIcon();
        registered_ = false;
    }
}

void TTaskTray::Loaded() { UpdateTrayIcon(); }

void TTaskTray::UpdateTrayIcon() {
    if (!registered_) return;
    if (gNotifyWindow == 0) gNotifyWindow = owner_.createNotifyWindow();
    if (!iconAdded_) {
        iconData_.hWnd = gNotifyWindow;
        iconData_.uCallbackMessage = WM_TASKTRAY;
    }
    iconData_.uID = static_cast<uint32_t>(iconID_);
    iconData_.uFlags = kTrayFlagMessage | kTrayFlagIcon | (tipString_.empty() ? 0 : kTrayFlagTip);
    iconData_.hIcon = icon_.Handle();
    iconData_.szTip = tipString_;
    if (!shell_.notifyIcon(iconAdded_ ? TrayOp::Modify : TrayOp::Add, iconData_))
        throw EInvalidOperation(kMsgCannotRegister);
    iconAdded_ = true;
}

bool TTaskTray::ShowBalloon(const std::string& title, const std::string& text) {
    if (!iconAdded_) return false;
    // A copy: the record kept for later changes must not show it again.
    IconData balloon = iconData_;
    balloon.uFlags |= kTrayFlagInfo;
    balloon.szInfo = text;
    balloon.szInfoTitle = title;
    balloon.dwInfoFlags = kTrayInfoWarning;
    return shell_.notifyIcon(TrayOp::Modify, balloon);
}

void TTaskTray::DeleteTrayIcon() {
    if (iconAdded_) shell_.notifyIcon(TrayOp::Delete, iconData_);
    iconAdded_ = false;
    registered_ = false;
}

void TTaskTray::ReAddTrayIcon() {
    if (!registered_) return;
    // A shell that kept the icon would refuse a second add of it.
    if (iconAdded_) shell_.notifyIcon(TrayOp::Delete, iconData_);
    iconAdded_ = false;
    UpdateTrayIcon();
}

void TTaskTray::DblClick(MouseButton button) {
    if (OnDblClick) OnDblClick(*this, button);
}

void TTaskTray::MouseDown(MouseButton button, HeldInput shift, int32_t x, int32_t y) {
    if (owner_.isForm()) {
        owner_.setForeground();
        owner_.processMessages();
    }
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
    // Read after the event, which may have changed them.
    if (button == LeftButton && popupMenuL_) popupMenuL_->Popup(x, y);
    if (button == RightButton && popupMenuR_) popupMenuR_->Popup(x, y);
}

void TTaskTray::MouseMove(int32_t x, int32_t y) {
    if (OnMouseMove) OnMouseMove(*this, 0, x, y);
}

void TTaskTray::MouseUp(MouseButton button, HeldInput shift, int32_t x, int32_t y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TNotifyWindow::WMTaskTray(uintptr_t wParam, intptr_t lParam) {
    const Point p = cursorPos_();
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(wParam));
    auto it = std::find_if(gIconIDList.begin(), gIconIDList.end(), [id](const IconIDEntry& e) { return e.id == id; });
    if (it == gIconIDList.end()) return;
    if (gNotifyBusy) return;
    // Cleared also when the component's method throws.
    struct Busy {
        Busy() { gNotifyBusy = true; }
        ~Busy() { gNotifyBusy = false; }
    } busy;
    TTaskTray& tray = *it->tray;
    switch (lParam) {
    case 512: tray.MouseMove(p.x, p.y); break;
    case 513: tray.MouseDown(LeftButton, kLeftButtonHeld, p.x, p.y); break;
    case 514: tray.MouseUp(LeftButton, kLeftButtonHeld, p.x, p.y); break;
    case 515: tray.DblClick(LeftButton); break;
    case 516: tray.MouseDown(RightButton, kRightButtonHeld, p.x, p.y); break;
    case 517: tray.MouseUp(RightButton, kRightButtonHeld, p.x, p.y); break;
    case 518: tray.DblClick(RightButton); break;
    case 519: tray.MouseDown(MiddleButton, kMiddleButtonHeld, p.x, p.y); break;
    case 520: tray.MouseUp(MiddleButton, kMiddleButtonHeld, p.x, p.y); break;
    default: break;  // a middle double click and anything else
    }
}

}  // namespace vorlen
