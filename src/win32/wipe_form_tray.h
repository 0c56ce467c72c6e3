#pragma once
#include <functional>

#include "notify_window.h"
#include "popup_menu.h"
#include "shell_tray.h"
#include "task_tray.h"

namespace vorlen::win {

// The blade window's tray icon and its menu, with the values the form gives
// them. The icon is added only when Registered is written.
struct WipeFormTray {
    struct Commands {
        std::function<void()> settings, help, about, exit;
    };
    WipeFormTray(const Window& form, Commands commands);

    FormTrayOwner owner;
    ShellTray shell;
    PopupMenu PopupMenu1;
    TTaskTray TaskTray1;
};

// The message the shell broadcasts when the taskbar has been made anew.
UINT taskbarCreatedMessage();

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

}  // namespace vorlen::win
