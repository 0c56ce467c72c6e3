#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/blade_home.h"
#include "core/geometry.h"
#include "core/test_seam.h"
#include "core/watch_state.h"
#include "core/wiper_settings.h"
#include "win32/desktop/monitors.h"
#include "win32/desktop/system_displays.h"
#include "win32/desktop/wiper.h"
#include "win32/platform/folders.h"
#include "win32/program/hot_key_registration.h"
#include "win32/program/profile_file.h"
#include "win32/program/start_at_sign_in.h"
#include "win32/program/watch_timer.h"
#include "win32/ui/blade_window.h"
#include "win32/ui/cover_window.h"
#include "win32/ui/excluded_programs_dialog.h"
#include "win32/ui/settings_dialog.h"
#include "win32/ui/tray_icon.h"

namespace vorlen::win {

// The program: its settings and run-time state, and the subsystems that act
// on them. The blade's window is the program's main window; what arrives
// there reaches the program here, and the program applies what its parts
// decide.
class App final : private BladeWindow::Listener {
public:
    // Where this run keeps its files.
    struct Places {
        SettingsFiles settings;
        std::wstring journal;
        // The settings file of this run, beside the program or in the user's
        // roaming folder, and the journal, in the user's local folder.
        static Places current();
    };

    // traySwitch: started with "/s", the tray icon shows for this run;
    // monitors: the desktop's monitors, the primary first, asked at start and
    // when the displays change; restoreAtEnd: gives every cut window its
    // region back as the program ends, the wiper's restore when none is given.
    App(Places places, bool traySwitch, std::function<MonitorLayout()> monitors = currentMonitors,
        std::function<void()> restoreAtEnd = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Makes the blade and starts the program: reads the settings, shows the
    // tray icon and the blade, registers the hot keys, restores what a former
    // run left cut and starts the watch timer. False when the blade could not
    // be made.
    bool start();

    // The program's end has been asked for: its blade was closed. The message
    // loop ends then, whether or not a loop inside a handler took the quit
    // request off the queue.
    bool ended() const { return ended_; }
    // For the crash guard, on a thread of its own: every window the journal
    // names gets its former region back, as at the next start; also during
    // and after the App's end.
    std::function<void()> crashRestore() const { return wiper_.crashRestore(); }

private:
    friend struct TestSeam<App>;

    // Every cut window gets its former region back.
    void restoreAll();
    bool coverOpen() const { return cover_ && cover_->hwnd(); }
    bool trayIconShown() const;

    // The blade's intents.
    void onOpenSettingsRequested() override { openSettings(); }
    void onStepRequested() override;
    void onMoveLoopEnded() override { repostQuitIfEnded(); }
    void onCutRequested(bool singleWindow) override { cut(singleWindow); }
    void onEscape() override { endWipe(); }
    void onKeyActivity() override { noteActivity(watchState_); }
    void onBladeDestroyed() override;
    // The blade's other news.
    // A tick posted just before the timer was killed is none.
    void onWatchTick() override {
        if (watchTimer_.ticking()) onTick();
    }
    void onHotKey(int32_t id) override;
    void onDisplayChanged() override;
    // The blade's display has another DPI now: its sizes are scaled anew.
    void onDpiChanged(UINT dpi) override;
    // The session may always end: the windows get their regions back as it does.
    bool onQueryEndSession() override { return true; }
    void onSessionEnding() override;
    // Nobody can see the desktop, or someone can again: the watch stops or goes on.
    void onSessionChanged(SessionEvent event) override { watchTimer_.onSessionChanged(event, settings_, watchState_); }
    void onDisplayStateChanged(DisplayState state) override {
        watchTimer_.onDisplayStateChanged(state, settings_, watchState_);
    }
    void onJournalRefused(uint32_t error) override { tellJournalRefused(error); }
    void onSecondStart(bool traySwitch) override;

    // Nothing is done for a blade that has been closed or is closing, nor
    // once the session ends (the process may be ended at any moment).
    bool going() const { return !ended_ && !sessionEnding_ && blade_.hwnd(); }
    // After a message loop inside a handler: an end asked for meanwhile is
    // asked again, as that loop may have taken its quit request.
    void repostQuitIfEnded() const;
    // A tray menu's command, done only while the program goes on.
    std::function<void()> whileGoing(std::function<void()> command);
    // The quit request, the watch timer, the hot keys and the tray icon.
    void endProgram();

    // The settings in the pixels of the blade's display: its lengths are
    // kept in 96-DPI units.
    WiperSettings settingsInDisplayPixels() const;
    // The blade home at its edge; the wipe's flag ends.
    void goHome();
    // The blade home and every window given its former region back.
    void endWipe();
    // The displays changed under the cuts and the blade: the windows get
    // their regions back first, then the blade goes home.
    void restoreAndGoHome();
    void openCover();
    void closeCover();
    void onTick();

    // The wiper cuts at the blade's place now; the blade waits for nothing.
    void cut(bool singleWindow);
    // One step of the blade inward, a cut there, and the blade in front.
    void stepAndCut();
    void openSettings();
    // The excluded programs' dialog from the tray menu: its OK applies and saves.
    void openExcludedPrograms();
    // The programs with a window a cut would reach now, for that dialog.
    std::vector<OpenProgram> openProgramsNow();
    // The blade's monitor as the settings allow: the primary without auto-hide.
    void keepBladeMonitor() { home_.keep(settings_.HideWiper); }
    // The blade is closed, as the tray menu's exit and "/exit" close it.
    void exit() {
        if (blade_.hwnd()) PostMessageW(blade_.hwnd(), WM_CLOSE, 0, 0);
    }

    void setTrayShown(bool shown);
    // "/s": the icon shows for this run; the file keeps its NoTray until the
    // settings dialog is next accepted.
    void showTrayForThisRun();
    // The first start writes the settings file, which marks every later start.
    void recordFirstStart(const std::wstring& savePath);
    // What the start has to tell: at the first start where the blade is and
    // how it is used, and the hot keys that could not be registered; by a
    // balloon over the tray icon, or by messages when there is none.
    void tellAtStart(bool firstStart, std::string hotKeyRefusals);
    // A refused hot key found at start is told once, by a balloon over the
    // tray icon, as soon as the icon is in the notification area.
    void showPendingHotKeyWarning();
    void warnHotKeyRefusals(const std::vector<RefusedHotKey>& refused);
    // A warning in a message box; nothing for an empty text.
    void showWarningMessage(const std::string& text);
    // The journal could not be written: told once, by a balloon over the tray
    // icon, or by a message when there is none.
    void tellJournalRefused(uint32_t error);
    // The tray menu's start at sign-in turned the other way; a refused write
    // is told with the system's reason.
    void toggleStartAtSignIn();

    Places places_;
    bool traySwitch_;
    std::function<void()> restoreAtEnd_;
    // Set as the blade goes, and when the session ends.
    bool ended_ = false;
    bool sessionEnding_ = false;
    WiperSettings settings_;
    // The language of this run's texts, chosen at start.
    DisplayLanguage language_ = DisplayLanguage::Japanese;
    // The watch tick's and the hot keys' own; the program only hands them input.
    WatchState watchState_;
    // Windows stand cut: set as a cut is posted, cleared as the blade goes home.
    bool holesCut_ = false;
    // The monitors, the blade's among them and its DPI.
    SystemDisplays displays_;
    BladeHome home_{displays_};

    BladeWindow blade_{*this};
    Wiper wiper_;
    // The windows as the watch timer reads them, on the blade's thread; the
    // wiper's own are its thread's alone.
    DesktopWindows watchedWindows_;
    WatchTimer watchTimer_;
    HotKeyRegistration hotKeys_{blade_};
    // Made with the blade, shown as the settings say; taken down with the blade.
    std::unique_ptr<TrayIcon> tray_;
    // This program's start at sign-in, as the tray menu shows and changes it.
    StartAtSignIn startAtSignIn_{programPath()};
    // It keeps the colour chooser's colour for the program's life.
    SettingsDialog settingsDialog_;
    ExcludedProgramsDialog excludedProgramsDialog_{[this] { return openProgramsNow(); }};
    // The All-Wipe cover while one is showing; freed, not hidden, on close.
    std::unique_ptr<CoverWindow> cover_;
    // The start's refused hot keys, until the tray icon can tell them.
    std::string pendingHotKeyWarning_;
};

}  // namespace vorlen::win
