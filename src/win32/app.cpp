#include "app.h"

#include <exception>
#include <utility>

#include "about.h"
#include "app_identity.h"
#include "blade_geometry.h"
#include "dpi.h"
#include "dpi_scale.h"
#include "help.h"
#include "monitors.h"
#include "resource_texts.h"
#include "text.h"

namespace vorlen::win {

App::Places App::Places::current() { return Places{SettingsFiles::current(), JournalFile::current()}; }

App::App(Places places, bool traySwitch, std::function<Rect()> primaryMonitor)
    : places_(std::move(places)),
      traySwitch_(traySwitch),
      primaryMonitor_(std::move(primaryMonitor)),
      secondStartMessage_(RegisterWindowMessageW(kSecondStartMessage)),
      wiper_(places_.journal),
      watchTimer_(blade_, watchedWindows_, homeMonitor_) {}

// The blade goes first, while everything its last messages reach still lives.
App::~App() { blade_.destroy(); }

bool App::start() {
    if (!blade_.create()) return false;
    // The blade lives on the primary monitor, and the watch timer watches its edges.
    homeMonitor_ = primaryMonitor_();
    bladeDpi_ = windowDpi(blade_.hwnd());
    settings_ = loadSettingsFrom(places_.settings.loadPath());
    // Chosen once: the texts already shown stay in one language.
    language_ = displayLanguageFor(settings_.Language);
    settingsDialog_.setLanguage(language_);
    blade_.setColor(settings_.BladeColor);
    tray_ = std::make_unique<TrayIcon>(
        blade_.hwnd(),
        TrayIcon::Commands{[this] { openSettings(); }, [this] { openHelp(blade_.hwnd(), language_); },
                           [this] { showAbout(blade_.hwnd(), language_); }, [this] { exit(); }},
        language_);
    setTrayShown(!settings_.NoTray);
    goHome();
    pendingHotKeyWarning_ = hotKeyRefusalMessage(hotKeys_.registerFrom(settings_), ResourceTexts(language_));
    // Before anything is cut: the windows a former run left cut get their
    // regions back, and from now on the journal follows the wipe.
    wiper_.restoreLeftBehind();
    runtime_.HolesActive = false;
    runtime_.Dragging = false;
    watchTimer_.start();
    runtime_.IdleTicks = 0;
    runtime_.DwellTicks = 0;
    runtime_.UserActivity = false;
    if (traySwitch_) showTrayForThisRun();
    showPendingHotKeyWarning();
    // Without a tray icon no balloon can tell it: a message does, once.
    if (!trayIconShown()) showHotKeyMessage(std::exchange(pendingHotKeyWarning_, {}));
    return true;
}

WiperSettings App::settingsInDisplayPixels() const { return settingsAtDpi(settings_, bladeDpi_); }

void App::goHome() {
    const WiperSettings s = settingsInDisplayPixels();
    blade_.goHome(s.Pos, s.BladeWidth, s.Offset, homeMonitor_);
    runtime_.HolesActive = false;
}

void App::restoreAll() { wiper_.restoreAll(); }

void App::cut(bool singleWindow) {
    const Bounds b = blade_.bounds();
    // Only the blade's own monitor is cut: a window on another one lies
    // beyond its edge, not between the edge and the blade.
    wiper_.cut(BladePlace{settings_.Pos, Point{b.left, b.top}, DesktopWindows::idOf(blade_.hwnd()), homeMonitor_},
               singleWindow);
    runtime_.HolesActive = true;
    runtime_.Dragging = false;
}

void App::stepAndCut() {
    const Bounds b = blade_.bounds();
    const WiperSettings s = settingsInDisplayPixels();
    if (auto p = stepBlade(s.Pos, Point{b.left, b.top}, systemMetricAt(SM_CXICONSPACING, bladeDpi_),
                           systemMetricAt(SM_CYICONSPACING, bladeDpi_), s.WipeWidth, s.WidthAdj))
        blade_.moveTo(*p);
    cut(false);
    SetForegroundWindow(blade_.hwnd());
}

void App::onStepRequested() {
    if (settings_.ClickOpen) stepAndCut();
}

void App::endWipe() {
    goHome();
    restoreAll();
}

void App::openCover() {
    // One cover at a time.
    if (coverOpen()) return;
    // A key on the cover is activity, and nothing else: the next tick closes it.
    auto cover = std::make_unique<CoverWindow>([this] { runtime_.UserActivity = true; });
    if (!cover->create(blade_.hwnd())) return;
    cover_ = std::move(cover);
    cover_->show();
}

void App::closeCover() { cover_.reset(); }

void App::onTick() {
    const WatchActions act = watchTimer_.tick(settingsInDisplayPixels(), runtime_);
    if (act.endWipe) endWipe();
    if (act.closeCover) closeCover();
    if (act.openCover) openCover();
    if (act.moveBladeTo) {
        settings_.Pos = *act.moveBladeTo;
        endWipe();
    }
    if (act.hideBlade) blade_.hide();
}

void App::onHotKey(int32_t id) {
    const HotKeyOutcome act = pressHotKey(id, settings_, runtime_);
    if (act.openCover) openCover();
    if (act.showBlade) blade_.show();
    if (act.stepBlade) stepAndCut();
}

void App::openSettings() {
    // The tray menu stays usable while the dialog runs: another settings
    // command then only brings the open dialog to the front.
    if (settingsDialog_.isOpen()) {
        settingsDialog_.bringToFront();
        return;
    }
    endWipe();
    if (!settingsDialog_.run(blade_.hwnd(), settings_,
                             {[this] { openHelp(blade_.hwnd(), language_); }, [this] { exit(); }}))
        return;
    blade_.setColor(settings_.BladeColor);
    try {
        saveSettingsTo(places_.settings.savePath(), settings_, language_);
    } catch (const std::exception& e) {
        // The settings in memory and the blade's colour keep the new values;
        // the icon, the placement and the hot keys stay as they were.
        reportUnhandledError(e.what());
        return;
    }
    setTrayShown(!settings_.NoTray);
    // The blade goes home at its new place; a cut made meanwhile (the hot
    // keys and the timer work while the dialog is open) is undone with it.
    endWipe();
    warnHotKeyRefusals(hotKeys_.registerFrom(settings_));
}

void App::onSecondStart(bool traySwitch) {
    if (traySwitch)
        showTrayForThisRun();
    else
        openSettings();
}

bool App::onProgramMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
    case WM_TIMER: onTick(); return true;
    case WM_HOTKEY: onHotKey(static_cast<int32_t>(wp)); return true;
    case WM_DISPLAYCHANGE: onDisplayChanged(); return false;
    // The blade's display has another DPI now: its sizes are scaled anew.
    // The system's suggested rectangle is not taken: the blade has its home.
    case WM_DPICHANGED: onDpiChanged(HIWORD(wp)); return true;
    // The session may end; the program may be ended without WM_DESTROY after
    // WM_ENDSESSION, so every window gets its region back now.
    case WM_QUERYENDSESSION: result = TRUE; return true;
    case WM_ENDSESSION:
        if (wp) wiper_.finish();
        return true;
    }
    if (msg == secondStartMessage_) {
        onSecondStart(wp == 1);
        return true;
    }
    return false;
}

void App::onDisplayChanged() {
    const Rect screen = primaryMonitor_();
    if (screen == homeMonitor_) return;
    homeMonitor_ = screen;
    // The blade and the cuts were placed on the former screen: the windows get
    // their regions back first, then the blade goes home on the new one.
    restoreAll();
    goHome();
}

void App::onDpiChanged(UINT dpi) {
    // The message tells the DPI of the display the blade is on now. A blade
    // dragged or stepped onto another display keeps the scale of its home,
    // and coming back home changes nothing.
    const Bounds b = blade_.bounds();
    const Point centre{b.left + b.width / 2, b.top + b.height / 2};
    if (dpi == 0 || dpi == bladeDpi_ || !homeMonitor_.contains(centre)) return;
    bladeDpi_ = dpi;
    homeMonitor_ = primaryMonitor_();
    // The cuts were made for the blade's former width and place.
    restoreAll();
    goHome();
}

void App::onBladeDestroyed() {
    wiper_.finish();
    watchTimer_.stop();
    hotKeys_.release();
    tray_.reset();  // the icon leaves the notification area
    PostQuitMessage(0);
}

bool App::trayIconShown() const { return tray_ && tray_->shown(); }

void App::setTrayShown(bool shown) {
    tray_->show(shown);
    showPendingHotKeyWarning();
}

void App::showTrayForThisRun() {
    setTrayShown(true);
    settings_.NoTray = false;
}

void App::warnHotKeyRefusals(const std::vector<RefusedHotKey>& refused) {
    // The dialog has just told the user what is registered; the start's
    // warning is out of date.
    pendingHotKeyWarning_.clear();
    showHotKeyMessage(hotKeyRefusalMessage(refused, ResourceTexts(language_)));
}

void App::showHotKeyMessage(const std::string& text) {
    if (text.empty()) return;
    MessageBoxW(blade_.hwnd(), widen(text).c_str(), kAppTitle, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void App::showPendingHotKeyWarning() {
    if (pendingHotKeyWarning_.empty() || !trayIconShown()) return;
    if (tray_->showWarningBalloon("Vorlen", pendingHotKeyWarning_)) pendingHotKeyWarning_.clear();
}

}  // namespace vorlen::win
