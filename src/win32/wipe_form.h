#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "cleaner.h"
#include "desktop_windows.h"
#include "geometry.h"
#include "handles.h"
#include "hole_cutter.h"
#include "hot_keys.h"
#include "input_rules.h"
#include "journal_file.h"
#include "restore_journal.h"
#include "settings_dialog.h"
#include "window.h"
#include "wipe_form_tray.h"
#include "wiper_state.h"

namespace vorlen::win {

// The blade: a borderless, top-most strip along one screen edge, and the
// program's main window. It holds the program-wide state.
class WipeForm : public Window {
public:
    static constexpr UINT_PTR WatchTimerId = 1;
    // Runs only while a window whose program did not answer still stands cut.
    static constexpr UINT_PTR RestoreRetryTimerId = 2;

    // Makes the window and runs its creation handler; trayFromSwitch is "/s".
    bool create(bool trayFromSwitch);

    // Puts the blade home at edge Pos, shows it and ends the wipe's flag.
    void SetFormPos();
    void WndRgnReset();
    void MakeHole();
    // Gives the windows that could not be restored, because their programs did
    // not answer, their former regions back once they answer.
    void RetryPendingRestores();
    // Registers both hot keys anew; the combinations the system refused.
    std::vector<RefusedHotKey> SetToHotKey();
    // The All-Wipe cover: opened at the idle limit or by its hot key, freed by
    // the first tick that sees activity.
    void OpenCleaner();
    void CloseCleaner();
    void Set1Click();
    // The tray menu's help, and the settings dialog's help button: both are
    // owned by this window.
    void HELP1Click();
    void VerViewClick();
    void Exit1Click() { Close(); }
    void Close() { PostMessageW(hwnd(), WM_CLOSE, 0, 0); }
    // The tray icon's Registered: the icon is added to or removed from the
    // notification area.
    void setTrayRegistered(bool registered);
    // The taskbar was made anew and has lost the icon.
    void onTaskbarCreated();

    WiperSettings& settings() { return settings_; }
    WiperRuntime& runtime() { return runtime_; }

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    void FormCreate(bool trayFromSwitch);
    void FormDestroy();
    void WipeBarMouseDown(MouseButton button, HeldInput shift, int x, int y);
    void WipeBarMouseUp(MouseButton button, HeldInput shift, int x, int y);
    void WipeBarClick();
    void FormKeyDown(WORD& key, HeldInput shift);
    void FormKeyUp(WORD& key, HeldInput shift);
    void onTimer();
    void keepRetryingRestores();
    void onHotKey(WPARAM id);
    LRESULT onMoving(WPARAM edge, RECT* proposed);
    void onSecondStart(bool traySwitch);
    void showTrayForThisRun();

    // A refused hot key found at start is told once, by a balloon over the
    // tray icon, as soon as the icon is in the notification area.
    void showPendingHotKeyWarning();
    void warnHotKeyRefusals(const std::vector<RefusedHotKey>& refused);

    void setBladeColor(int32_t color);
    void paint();
    Bounds bounds() const;
    // The home monitor's rectangle. Asking the system for it costs much on
    // some systems, and the tick needs it twice a second, so it is kept and
    // asked again when the displays change.
    Rect screenRect() const { return homeMonitor_; }
    void refreshHomeMonitor();

    WiperSettings settings_;
    WiperRuntime runtime_;
    Rect homeMonitor_{};
    bool UserActivity = false;
    // Set while the blade's own move loop runs, so that only its moves are held
    // to the axis (the system marks them differently across versions).
    bool inBladeDrag_ = false;
    WindowHandle appWindow_;
    BrushHandle bladeBrush_;
    // Made by the first Registered write, taken down with the window.
    std::unique_ptr<WipeFormTray> tray_;
    UINT secondStartMessage_ = 0;
    // The settings dialog; it keeps the colour chooser's colour for the
    // program's life.
    SettingsDialog settingsDialog_;
    // The wipe's record of former regions (SavedRegions) and the windows it cuts.
    HoleCutter holes_;
    DesktopWindows desktop_;
    // The All-Wipe cover while one is showing; freed, not hidden, on close.
    std::unique_ptr<TCleaner> CleanerForm;
    // The start's refused hot keys, until the tray icon can tell them.
    std::string pendingHotKeyWarning_;
    // The restore journal of the cut windows, for the next start should this
    // run end without giving their regions back.
    JournalFile journalFile_{JournalFile::current()};
    RestoreJournal journal_{desktop_, journalFile_};
};

}  // namespace vorlen::win
