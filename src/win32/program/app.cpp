#include "win32/program/app.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/blade_geometry.h"
#include "core/dpi_scale.h"
#include "core/open_programs.h"
#include "core/start_notices.h"
#include "win32/platform/app_identity.h"
#include "win32/platform/dpi.h"
#include "win32/platform/error_box.h"
#include "win32/platform/program_names.h"
#include "win32/platform/resource_texts.h"
#include "win32/platform/text.h"
#include "win32/program/about.h"
#include "win32/program/help.h"

namespace vorlen::win {

App::Places App::Places::current() { return Places{SettingsFiles::current(), JournalFile::current()}; }

App::App(Places places, bool traySwitch, std::function<MonitorLayout()> monitors, std::function<void()> restoreAtEnd)
    : places_(std::move(places)),
      traySwitch_(traySwitch),
      restoreAtEnd_(restoreAtEnd ? std::move(restoreAtEnd) : [this] { wiper_.finish(); }),
      displays_(std::move(monitors)),
      wiper_(places_.journal),
      watchTimer_(blade_, watchedWindows_, home_.monitors()) {}

// The blade goes first, while everything its last messages reach still lives.
App::~App() { blade_.destroy(); }

bool App::start() {
    if (!blade_.create()) return false;
    home_.start(windowDpi(blade_.hwnd()));
    // No settings file where this run would save them: Vorlen has not run
    // here before (the file is otherwise written only by the settings dialog).
    const std::wstring savePath = places_.settings.savePath();
    const bool firstStart = GetFileAttributesW(savePath.c_str()) == INVALID_FILE_ATTRIBUTES;
    settings_ = loadSettingsFrom(places_.settings.loadPath());
    // Chosen once: the texts already shown stay in one language.
    language_ = displayLanguageFor(settings_.Language);
    if (firstStart) recordFirstStart(savePath);
    settingsDialog_.setLanguage(language_);
    excludedProgramsDialog_.setLanguage(language_);
    blade_.setColor(settings_.BladeColor);
    tray_ = std::make_unique<TrayIcon>(
        blade_.hwnd(),
        TrayIcon::Commands{whileGoing([this] { openSettings(); }),
                           whileGoing([this] { openHelp(blade_.hwnd(), language_); }),
                           whileGoing([this] { showAbout(blade_.hwnd(), language_); }), whileGoing([this] { exit(); }),
                           whileGoing([this] { toggleStartAtSignIn(); }), [this] { return startAtSignIn_.on(); },
                           whileGoing([this] { openExcludedPrograms(); })},
        language_);
    setTrayShown(!settings_.NoTray);
    goHome();
    std::string hotKeyRefusals = hotKeyRefusalMessage(hotKeys_.registerFrom(settings_), ResourceTexts(language_));
    // Before anything is cut: the windows a former run left cut get their
    // regions back, and from now on the journal follows the wipe.
    wiper_.restoreLeftBehind(blade_.hwnd(), kJournalRefusedMessage);
    watchTimer_.start();
    if (traySwitch_) showTrayForThisRun();
    tellAtStart(firstStart, std::move(hotKeyRefusals));
    return true;
}

void App::recordFirstStart(const std::wstring& savePath) {
    // The settings as read, written as the settings dialog's OK writes them:
    // the file's being there says that the guide has been shown.
    try {
        saveSettingsTo(savePath, settings_, language_);
    } catch (const std::exception&) {
        // Nothing for a new user to mend: the guide shows again at the next start.
    }
}

void App::tellAtStart(bool firstStart, std::string hotKeyRefusals) {
    const ResourceTexts texts(language_);
    for (const PlannedNotice& n : startNotices(firstStart, !hotKeyRefusals.empty(), trayIconShown())) {
        // A message's loop may have ended the program.
        if (!going()) return;
        if (n.notice == StartNotice::RefusedHotKeys) {
            if (n.way == NoticeWay::Balloon) {
                // Kept until the icon can tell it, should the shell refuse the balloon now.
                pendingHotKeyWarning_ = std::move(hotKeyRefusals);
                showPendingHotKeyWarning();
            } else {
                showWarningMessage(hotKeyRefusals);
            }
            continue;
        }
        const std::string guide = texts.text(firstStartGuideFor(settings_.Pos));
        if (n.way == NoticeWay::Balloon && tray_->showInfoBalloon(kAppNameUtf8, guide)) continue;
        MessageBoxW(blade_.hwnd(), widen(guide).c_str(), kAppTitle, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
        repostQuitIfEnded();
    }
}

WiperSettings App::settingsInDisplayPixels() const { return settingsAtDpi(settings_, home_.dpi()); }

void App::goHome() {
    const WiperSettings s = settingsInDisplayPixels();
    blade_.goHome(s.Pos, s.BladeWidth, s.Offset, home_.monitor());
    holesCut_ = false;
}

void App::restoreAll() { wiper_.restoreAll(); }

void App::cut(bool singleWindow) {
    // Without a live blade there is no place to cut at.
    if (!going()) return;
    const Bounds b = blade_.bounds();
    // Only the blade's own monitor is cut: a window on another one lies
    // beyond its edge, not between the edge and the blade.
    wiper_.cut(BladePlace{settings_.Pos, Point{b.left, b.top}, DesktopWindows::idOf(blade_.hwnd()), home_.monitor()},
               singleWindow, settings_.ExcludedPrograms);
    holesCut_ = true;
}

void App::stepAndCut() {
    if (!going()) return;
    const Bounds b = blade_.bounds();
    const WiperSettings s = settingsInDisplayPixels();
    // A step stops at the far side of the blade's monitor, as a drag does.
    if (auto p = stepBlade(s.Pos, Point{b.left, b.top}, systemMetricAt(SM_CXICONSPACING, home_.dpi()),
                           systemMetricAt(SM_CYICONSPACING, home_.dpi()), s.WipeWidth, s.WidthAdj))
        blade_.moveTo(keepOnMonitor(s.Pos, *p, bladeMovesAlongX(s.Pos) ? b.width : b.height, home_.monitor()));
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

void App::restoreAndGoHome() {
    restoreAll();
    goHome();
}

void App::openCover() {
    // One cover at a time.
    if (coverOpen() || !going()) return;
    // A key on the cover is activity, and nothing else: the next tick closes it.
    auto cover = std::make_unique<CoverWindow>([this] { noteActivity(watchState_); });
    if (!cover->create(blade_.hwnd())) return;
    cover_ = std::move(cover);
    cover_->show();
}

void App::closeCover() { cover_.reset(); }

void App::onTick() {
    // A change of the monitors that the system did not announce.
    if (home_.tick(settings_.HideWiper)) restoreAndGoHome();
    // The tick scales the lengths to each monitor's DPI itself.
    const WatchActions act = watchTimer_.tick(
        settings_,
        WatchInputs{home_.monitor(), holesCut_, blade_.dragging(),
                    ExcludedPrograms{settings_.ExcludedPrograms, sameProgramName}},
        watchState_);
    if (act.endWipe) endWipe();
    if (act.closeCover) closeCover();
    if (act.openCover) openCover();
    if (act.moveBladeTo) {
        settings_.Pos = act.moveBladeTo->edge;
        home_.moveTo(act.moveBladeTo->monitor);
        endWipe();
    }
    if (act.hideBlade) blade_.hide();
}

void App::onHotKey(int32_t id) {
    const HotKeyOutcome act = pressHotKey(id, settings_, watchState_);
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
    if (!going()) return;
    endWipe();
    std::optional<WiperSettings> accepted = settingsDialog_.run(
        blade_.hwnd(), settings_,
        {[this] { openHelp(blade_.hwnd(), language_); }, [this] { exit(); },
         [this](HWND owner, std::vector<std::u16string>& programs) {
             const bool kept = excludedProgramsDialog_.run(owner, programs);
             repostQuitIfEnded();
             return kept && going();
         }});
    repostQuitIfEnded();
    if (!accepted || !going()) return;
    settings_ = std::move(*accepted);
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
    // Auto-hide switched off brings the blade back to the primary monitor.
    keepBladeMonitor();
    // The blade goes home at its new place; a cut made meanwhile (the hot
    // keys and the timer work while the dialog is open) is undone with it.
    endWipe();
    warnHotKeyRefusals(hotKeys_.registerFrom(settings_));
}

void App::openExcludedPrograms() {
    if (excludedProgramsDialog_.isOpen()) {
        excludedProgramsDialog_.bringToFront();
        return;
    }
    std::vector<std::u16string> programs = settings_.ExcludedPrograms;
    const bool accepted = excludedProgramsDialog_.run(blade_.hwnd(), programs);
    repostQuitIfEnded();
    if (!accepted || !going()) return;
    // From the tray menu the list applies and is saved at once; the settings
    // dialog's other keys in the file stay as they are.
    settings_.ExcludedPrograms = std::move(programs);
    try {
        saveExcludedProgramsTo(places_.settings.loadPath(), places_.settings.savePath(), settings_.ExcludedPrograms,
                               language_);
    } catch (const std::exception& e) {
        reportUnhandledError(e.what());
    }
}

std::vector<OpenProgram> App::openProgramsNow() {
    return openPrograms(watchedWindows_, DesktopWindows::idOf(blade_.hwnd()), sameProgramName);
}

void App::onSecondStart(bool traySwitch) {
    if (traySwitch)
        showTrayForThisRun();
    else
        openSettings();
}

// The program may be ended without WM_DESTROY once the session ends, so
// every window gets its region back now.
void App::onSessionEnding() {
    sessionEnding_ = true;
    wiper_.finish();
}

void App::onDisplayChanged() {
    // A monitor added, removed, moved or resized: the blade and the cuts were
    // placed on the former monitors, and the system may have moved windows.
    if (home_.displaysChanged(settings_.HideWiper)) restoreAndGoHome();
}

void App::onDpiChanged(UINT dpi) {
    // The message tells the DPI of the display the blade is on now; the cuts
    // were made for the blade's former width and place.
    const Bounds b = blade_.bounds();
    if (home_.dpiChanged(dpi, Point{b.left + b.width / 2, b.top + b.height / 2}, settings_.HideWiper))
        restoreAndGoHome();
}

void App::onBladeDestroyed() {
    ended_ = true;
    // A tray menu open now closes, or its loop would hold the end back until
    // the user chose.
    EndMenu();
    // The program ends whatever the restore does; an error it throws goes on
    // to be reported once the end is asked for.
    try {
        restoreAtEnd_();
    } catch (...) {
        endProgram();
        throw;
    }
    endProgram();
}

void App::endProgram() {
    watchTimer_.stop();
    hotKeys_.release();
    // The icon leaves the notification area. The icon's object stays: its own
    // handler may be running below, in the loop of its menu.
    if (tray_) tray_->show(false);
    PostQuitMessage(0);
}

void App::repostQuitIfEnded() const {
    if (ended_) PostQuitMessage(0);
}

std::function<void()> App::whileGoing(std::function<void()> command) {
    return [this, command = std::move(command)] {
        if (!going()) return;
        command();
        repostQuitIfEnded();
    };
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
    showWarningMessage(hotKeyRefusalMessage(refused, ResourceTexts(language_)));
}

void App::showWarningMessage(const std::string& text) {
    if (text.empty()) return;
    MessageBoxW(blade_.hwnd(), widen(text).c_str(), kAppTitle, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    repostQuitIfEnded();
}

void App::tellJournalRefused(uint32_t error) {
    const std::wstring& path = places_.journal;
    const std::string text = ResourceTexts(language_).textWith(
        TEXT_JOURNAL_NOT_WRITTEN, narrow(std::wstring_view(path).substr(0, path.rfind(L'\\'))),
        narrow(systemErrorText(error)));
    if (trayIconShown() && tray_->showWarningBalloon(kAppNameUtf8, text)) return;
    showWarningMessage(text);
}

void App::toggleStartAtSignIn() {
    if (const DWORD error = startAtSignIn_.toggle(); error != ERROR_SUCCESS)
        showWarningMessage(
            ResourceTexts(language_).textWith(TEXT_START_AT_SIGN_IN_REFUSED, narrow(systemErrorText(error))));
}

void App::showPendingHotKeyWarning() {
    if (pendingHotKeyWarning_.empty() || !trayIconShown()) return;
    if (tray_->showWarningBalloon(kAppNameUtf8, pendingHotKeyWarning_)) pendingHotKeyWarning_.clear();
}

}  // namespace vorlen::win
