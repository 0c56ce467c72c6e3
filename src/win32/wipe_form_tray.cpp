// The blade window's tray icon.
#include "wipe_form_tray.h"


namespace vorlen::win {

WipeFormTray::WipeFormTray(const Window& form, Commands c)
    : owner(form),
      PopupMenu1(form, {{L"設定", c.settings},
                        {L"HELP", c.help},
                        {L"バージョン情報", c.about},
                        {L"-", {}},
                        {L"終了", c.exit}}),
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

}  // namespace vorlen::win
