#pragma once
// Every message of the program's own, timer and hot key that reaches its
// windows, with who sends or sets it and who handles it; listed together so
// that no two share a value by mistake.
#include <windows.h>

#include "core/hot_key_rules.h"
#include "core/tray_icon_rules.h"

namespace vorlen::win {

// The blade's window: BladeWindow routes each to a call of its listener, the App.

// Posted by the wiper's thread (Wiper, told it by the App), once in the run, when the restore
// journal could not be written; wParam is the system's error code. The App
// tells the user (onJournalRefused).
inline constexpr UINT kJournalRefusedMessage = WM_APP + 2;

// The name under which the message of a second start is registered: main posts
// it to the running Vorlen's blade, wParam 1 for "/s" (the tray icon shows), 0
// for the settings dialog. The App acts on it (onSecondStart).
inline constexpr wchar_t kSecondStartMessageName[] = L"Vorlen.SecondStart";

// Set by WatchTimer every 500 ms from the program's start to its end, except
// while nobody can see the desktop; each WM_TIMER of it is one tick of the App
// (onWatchTick).
inline constexpr UINT_PTR kWatchTimerId = 1;

// Registered by HotKeyRegistration from the settings; a WM_HOTKEY of either
// goes to the App (onHotKey). Defined with the hot keys' rules, which decide by them.
using vorlen::kAllWipeHotKeyId;
using vorlen::kStepHotKeyId;

// The tray icon's window: TrayIcon handles them itself.

// Posted by the shell for the icon kTrayIconId (defined with the tray icon's
// rules), with the mouse message it saw on the icon in lParam.
inline constexpr UINT kTrayCallbackMessage = WM_USER + 102;

// Registered by the shell, which broadcasts it when it has made a new taskbar:
// the icon is added again.
inline constexpr wchar_t kTaskbarCreatedMessageName[] = L"TaskbarCreated";

// The menu's commands come as WM_COMMAND, posted by the icon to its own window
// once the menu has closed; a command's number is its item's place plus one.

// The All-Wipe cover's window: CoverWindow handles it itself.

// Posted by the thread that asks the system for the monitors' own wallpapers
// once it has named them; the cover paints them.
inline constexpr UINT kWallpapersNamedMessage = WM_APP + 1;

}  // namespace vorlen::win
