#pragma once

namespace vorlen::win {

// The application's title, which is also the blade window's caption.
inline constexpr wchar_t kAppTitle[] = L"Vodivu Zeduv odu Dididar 95";
inline constexpr wchar_t kHelpFileName[] = L"VORLEN.HLP";
inline constexpr wchar_t kSettingsFileName[] = L"Vorlen.ini";

}  // namespace vorlen::win
