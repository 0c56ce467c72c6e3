// The global hot keys.
#include "wipe_form.h"

#include "app_identity.h"
#include "hot_key_registration.h"
#include "text.h"

namespace vorlen::win {

namespace {

// Puts a flag back to the value it had when the guard was made.
class RestoreFlag {
public:
    explicit RestoreFlag(bool& flag) : flag_(flag), value_(flag) {}
    ~RestoreFlag() { flag_ = value_; }
    RestoreFlag(const RestoreFlag&) = delete;
    RestoreFlag& operator=(const RestoreFlag&) = delete;

private:
    bool& flag_;
    bool value_;
};

}  // namespace

std::vector<RefusedHotKey> WipeForm::SetToHotKey() { return registerHotKeys(hwnd(), settings_); }

void WipeForm::onHotKey(WPARAM id) {
    const HotKeyOutcome act = pressHotKey(static_cast<int32_t>(id), settings_, runtime_);
    if (act.openCover) OpenCleaner();
    if (act.showBlade) ShowWindow(hwnd(), SW_SHOW);
    if (act.stepBlade) {
        // The hot key steps the blade whether or not a right click would.
        RestoreFlag keep(settings_.ClickOpen);
        settings_.ClickOpen = true;
        WipeBarClick();
    }
}

void WipeForm::warnHotKeyRefusals(const std::vector<RefusedHotKey>& refused) {
    // The dialog has just told the user what is registered; the start's
    // warning is out of date.
    pendingHotKeyWarning_.clear();
    const std::string text = hotKeyRefusalMessage(refused);
    if (text.empty()) return;
    MessageBoxW(hwnd(), widen(text).c_str(), kAppTitle, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void WipeForm::showPendingHotKeyWarning() {
    if (pendingHotKeyWarning_.empty() || !tray_) return;
    if (tray_->showWarningBalloon("Vorlen", pendingHotKeyWarning_)) pendingHotKeyWarning_.clear();
}

}  // namespace vorlen::win
