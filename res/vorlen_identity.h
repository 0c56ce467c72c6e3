// The names the user and the system know the program by, in one place for the
// program, its resources and the tests. Plain string literals, so that windres
// reads them too; the program takes them wide (L"" VORLEN_TITLE).
#pragma once

#define VORLEN_NAME "Vorlen"
// The title: the blade window's caption, the message boxes' and the file's description.
#define VORLEN_TITLE "Vodivu Zeduv odu Dididar 95"
// The About box's line before the version the user is shown.
#define VORLEN_ABOUT_NAME "Vodivu Zeduv odu Dididar95 - Vorlen"
// The window classes other programs tell Vorlen's windows by: the blade's, the
// tray icon's hidden window's, the settings dialog's (its templates' CLASS)
// and the All-Wipe cover's, with the cover's title.
#define VORLEN_BLADE_CLASS "TWipeForm"
#define VORLEN_TRAY_CLASS "TNotifyWindow"
#define VORLEN_SETTINGS_DIALOG_CLASS "TSetForm"
#define VORLEN_COVER_CLASS "TCleaner"
#define VORLEN_COVER_TITLE "Cleaner"
