// The tray menu's commands and the settings dialog's run.
#include "wipe_form.h"

#include <exception>

#include "profile_file.h"

namespace vorlen::win {

void WipeForm::Set1Click() {
    // The tray menu stays usable while the dialog runs: another settings
    // command then only brings the open dialog to the front.
    if (settingsDialog_.isOpen()) {
        settingsDialog_.bringToFront();
        return;
    }
    SetFormPos();
    WndRgnReset();
    if (!settingsDialog_.run(hwnd(), settings_, {[this] { HELP1Click(); }, [this] { Close(); }})) return;
    setBladeColor(settings_.BladeColor);
    try {
        saveProgramSettings(settings_);
    } catch (const std::exception& e) {
        // The settings in memory and the blade's colour keep the new values;
        // the icon, the placement and the hot keys stay as they were.
        reportUnhandledError(e.what());
        return;
    }
    setTrayRegistered(!settings_.NoTray);
    SetFormPos();
    warnHotKeyRefusals(SetToHotKey());
}

}  // namespace vorlen::win
