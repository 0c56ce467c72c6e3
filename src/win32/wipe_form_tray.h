#pragma once
#include "notify_window.h"
#include "popup_menu.h"
#include "shell_tray.h"
#include "task_tray.h"

namespace vorlen::win {

class WipeForm;

// The blade window's tray icon and its menu, with the values the form gives
// them. The icon is added only when Registered is written.
struct WipeFormTray {
    explicit WipeFormTray(WipeForm& form);

    FormTrayOwner owner;
    ShellTray shell;
    PopupMenu PopupMenu1;
    TTaskTray TaskTray1;
};

// The message the shell broadcasts when the taskbar has been made anew.
UINT taskbarCreatedMessage();

}  // namespace vorlen::win
