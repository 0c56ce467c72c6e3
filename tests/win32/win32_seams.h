#pragma once
// What the Win32 tests reach through the test seam (core/test_seam.h).
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "core/test_seam.h"
#include "win32/desktop/wiper.h"
#include "win32/program/app.h"
#include "win32/ui/settings_dialog.h"
#include "win32/ui/tray_icon.h"

namespace vorlen {

template <>
struct TestSeam<win::Wiper> {
    // Waits until everything asked so far is done, a retry not yet due
    // excepted; false when it is not within timeoutMs.
    static bool waitUntilIdle(const win::Wiper& w, DWORD timeoutMs = 10000) { return w.waitUntilIdle(timeoutMs); }
    // Only while the wiper is idle.
    static const HoleCutter& holes(const win::Wiper& w) { return w.holes(); }
    static std::optional<std::string> journalText(const win::Wiper& w) { return w.journalText(); }
};

template <>
struct TestSeam<win::TrayIcon> {
    // The window the shell posts to, the menu, and the picture the
    // notification area is given.
    static HWND hwnd(const win::TrayIcon& t) { return t.hwnd(); }
    static HMENU menu(const win::TrayIcon& t) { return t.menu_.get(); }
    static HICON picture(const win::TrayIcon& t) { return t.picture_.get(); }
};

template <>
struct TestSeam<win::SettingsDialog> {
    // Filled and shown without a modal loop, to be driven by messages.
    static HWND open(win::SettingsDialog& d, HWND owner, const WiperSettings& settings,
                     win::SettingsDialog::Actions actions) {
        return d.open(owner, settings, std::move(actions));
    }
    // What the last OK gave; nothing before it, or after another end.
    static const std::optional<WiperSettings>& accepted(const win::SettingsDialog& d) { return d.accepted_; }
    static HWND control(const win::SettingsDialog& d, SettingsControl c) { return d.control(c); }
    static const win::SpinEdit& spinEdit(const win::SettingsDialog& d, SettingsControl spin) {
        return d.spinEdit(spin);
    }
};

template <>
struct TestSeam<win::App> {
    static const WiperSettings& settings(const win::App& a) { return a.settings_; }
    static DisplayLanguage language(const win::App& a) { return a.language_; }
    static bool holesCut(const win::App& a) { return a.holesCut_; }
    static bool trayIconShown(const win::App& a) { return a.trayIconShown(); }
    static bool coverOpen(const win::App& a) { return a.coverOpen(); }
    static const win::BladeWindow& blade(const win::App& a) { return a.blade_; }
    static const win::Wiper& wiper(const win::App& a) { return a.wiper_; }
    static win::SettingsDialog& settingsDialog(win::App& a) { return a.settingsDialog_; }
};

}  // namespace vorlen
