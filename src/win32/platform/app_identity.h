#pragma once

#include "res/vorlen_identity.h"
#include "vorlen_version.h"

namespace vorlen::win {

// The program's name, as the tray icon's tip and its balloons' title give it.
inline constexpr wchar_t kAppName[] = L"" VORLEN_NAME;
inline constexpr char kAppNameUtf8[] = VORLEN_NAME;
// The application's title, which is also the blade window's caption.
inline constexpr wchar_t kAppTitle[] = L"" VORLEN_TITLE;
inline constexpr wchar_t kHelpFileName[] = L"VORLEN.HLP";
inline constexpr wchar_t kSettingsFileName[] = L"Vorlen.ini";
// The help pages shipped beside the program, in Japanese and in English.
inline constexpr wchar_t kHelpPageName[] = L"vorlen.html";
inline constexpr wchar_t kEnglishHelpPageName[] = L"vorlen.en.html";
// The About box's line: the name and the version the user is shown.
inline constexpr wchar_t kAboutLine[] = L"" VORLEN_ABOUT_NAME "  Ver " VORLEN_PRODUCT_VERSION;
inline constexpr wchar_t kBladeWindowClass[] = L"" VORLEN_BLADE_CLASS;
inline constexpr wchar_t kTrayWindowClass[] = L"" VORLEN_TRAY_CLASS;
inline constexpr wchar_t kSettingsDialogClass[] = L"" VORLEN_SETTINGS_DIALOG_CLASS;
inline constexpr wchar_t kCoverWindowClass[] = L"" VORLEN_COVER_CLASS;
inline constexpr wchar_t kCoverTitle[] = L"" VORLEN_COVER_TITLE;
// Held while a Vorlen runs in this session: one Vorlen per session.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\Vorlen.Instance";

}  // namespace vorlen::win
