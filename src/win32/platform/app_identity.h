#pragma once

#include "vorlen_version.h"

namespace vorlen::win {

// The application's title, which is also the blade window's caption.
inline constexpr wchar_t kAppTitle[] = L"Vodivu Zeduv odu Dididar 95";
inline constexpr wchar_t kHelpFileName[] = L"VORLEN.HLP";
inline constexpr wchar_t kSettingsFileName[] = L"Vorlen.ini";
// The help pages shipped beside the program, in Japanese and in English.
inline constexpr wchar_t kHelpPageName[] = L"vorlen.html";
inline constexpr wchar_t kEnglishHelpPageName[] = L"vorlen.en.html";
// Shown in the About box: "Ver " and the version the user is shown.
inline constexpr wchar_t kVersionText[] = L"Ver " VORLEN_PRODUCT_VERSION;
inline constexpr wchar_t kBladeWindowClass[] = L"TWipeForm";
inline constexpr wchar_t kCoverWindowClass[] = L"TCleaner";
inline constexpr wchar_t kCoverTitle[] = L"Cleaner";
// Held while a Vorlen runs in this session: one Vorlen per session.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\Vorlen.Instance";

}  // namespace vorlen::win
