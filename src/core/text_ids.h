#pragma once
// The texts the user sees, by number. The resource script holds each text
// once per language, and the code asks for a text by its number and the
// display language; this header serves both, so it holds nothing but macros
// outside the part that only C++ sees.
//
// Each language has a range of string ids of its own, so that one id names
// one text in one language: loading it by id alone cannot pick another
// language's text, whatever language the system would prefer.
#define TEXTS_JAPANESE 1000
#define TEXTS_ENGLISH 2000

// The tray menu.
#define TEXT_MENU_SETTINGS 0
#define TEXT_MENU_HELP 1
#define TEXT_MENU_ABOUT 2
#define TEXT_MENU_EXIT 3
// Errors of the tray icon.
#define TEXT_TRAY_NO_PICTURE 4
#define TEXT_TRAY_REFUSED 5
// Hot keys that could not be registered, each named by what it does; %1 is
// the key or the combination.
#define TEXT_KEY_CODE 6
#define TEXT_ALL_WIPE_HOT_KEY_SAME_AS_OTHER 7
#define TEXT_ALL_WIPE_HOT_KEY_TAKEN_ELSEWHERE 8
// The settings dialog's hint and its warning about the tray icon.
#define TEXT_BLADE_WIDTH_HINT 9
#define TEXT_NO_TRAY_CAPTION 10
#define TEXT_NO_TRAY_WARNING 11
// The settings file that cannot be written and the help page that is not
// there; %1 is the file's path.
#define TEXT_SETTINGS_NOT_WRITTEN 12
#define TEXT_HELP_MISSING 13
// The About box's line under the system's own.
#define TEXT_ABOUT_CREDITS 14
// The restore journal that cannot be written; %1 is its folder, %2 the
// system's reason.
#define TEXT_JOURNAL_NOT_WRITTEN 15
// The first start's guide to the blade, one for each edge it may stand at.
#define TEXT_FIRST_START_LEFT 16
#define TEXT_FIRST_START_RIGHT 17
#define TEXT_FIRST_START_TOP 18
#define TEXT_FIRST_START_BOTTOM 19
// The tray menu's start at sign-in, and its refused write; %1 is the
// system's reason.
#define TEXT_MENU_START_AT_SIGN_IN 20
#define TEXT_START_AT_SIGN_IN_REFUSED 21
// The hot key that steps the blade in, refused as the All-Wipe one above.
#define TEXT_STEP_HOT_KEY_SAME_AS_OTHER 22
#define TEXT_STEP_HOT_KEY_TAKEN_ELSEWHERE 23
// The items of the settings dialog's lists of a hot key's modifiers.
#define TEXT_MODIFIER_CTRL 24
#define TEXT_MODIFIER_SHIFT 25
#define TEXT_MODIFIER_CTRL_SHIFT 26
// The tray menu's item that opens the excluded programs' dialog.
#define TEXT_MENU_EXCLUDED_PROGRAMS 27
#define TEXT_COUNT 28

#ifndef RC_INVOKED
namespace vorlen {
using TextId = int;
inline constexpr TextId kTextCount = TEXT_COUNT;
}  // namespace vorlen
#endif
