// The global hot keys.
#include "wipe_form.h"

#include "app_identity.h"
#include "hot_key_registration.h"
#include "text.h"

namespace vorlen::win {

std::vector<RefusedHotKey> WipeForm::SetToHotKey() { return registerHotKeys(hwnd(), settings_); }

void WipeForm::onHotKey(WPARAM id) {
    const HotKeyOutcome act = pressHotKey(static_cast<int32_t>(id), settings_, runtime_);
    if (act.openCover) OpenCleaner();
    if (act.showBlade) ShowWindow(hwnd(), SW_SHOW);
    // The hot key steps the blade whether or not a right click would.
    if (act.stepBlade) stepBladeAndCut();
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
    if (pendingHotKeyWarning_.empty() || !tray_ || !tray_->TaskTray1.IconAdded()) return;
    if (tray_->TaskTray1.ShowBalloon("Vorlen", pendingHotKeyWarning_)) pendingHotKeyWarning_.clear();
}

}  // namespace vorlen::win
