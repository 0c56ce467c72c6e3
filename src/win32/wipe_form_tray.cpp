// The blade window's tray icon.
#include "wipe_form_tray.h"

#include "wipe_form.h"

namespace vorlen::win {

WipeFormTray::WipeFormTray(WipeForm& form)
    : owner(form),
      PopupMenu1(form, {{L"設定", [&form] { form.Set1Click(); }},
                        {L"HELP", [&form] { form.HELP1Click(); }},
                        {L"バージョン情報", [&form] { form.VerViewClick(); }},
                        {L"-", {}},
                        {L"終了", [&form] { form.Exit1Click(); }}}),
      TaskTray1(owner, shell) {
    TaskTray1.setPopupMenuL(&PopupMenu1);
    TaskTray1.setPopupMenuR(&PopupMenu1);
    TaskTray1.setTipString("Vorlen");
    TaskTray1.Icon().setPicture(loadTrayPicture());
    TaskTray1.setIconID(1);
    TaskTray1.Loaded();
}

UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

namespace {

// A refused icon is shown where it happens, so that start-up and the settings
// dialog go on without it.
template <class F>
void reportingTrayErrors(F f) {
    try {
        f();
    } catch (const EInvalidOperation& e) {
        reportUnhandledError(e.what());
    }
}

}  // namespace

void WipeForm::setTrayRegistered(bool registered) {
    reportingTrayErrors([&] {
        if (!tray_) tray_ = std::make_unique<WipeFormTray>(*this);
        tray_->TaskTray1.setRegistered(registered);
    });
    showPendingHotKeyWarning();
}

void WipeForm::onTaskbarCreated() {
    if (tray_) reportingTrayErrors([&] { tray_->TaskTray1.ReAddTrayIcon(); });
}

}  // namespace vorlen::win
