#include "about.h"

#include <shellapi.h>

#include <string>

#include "app_identity.h"
#include "resource.h"

namespace vorlen::win {

namespace {

// Shown in the About box under the system's own version lines.
constexpr wchar_t kCredits[] = L"窓を切り抜いてデスクトップを覗くワイパー  (C) The Vorlen developers";

}  // namespace

void showAbout(HWND owner) {
    // Before "#": the box's title; after it: the first line, after the system's name.
    const std::wstring app = std::wstring(L"Vodivu Zeduv odu Dididar95 - Vorlen  ") + kVersionText + L"#" +
                             L"Windows & Vorlen";
    ShellAboutW(owner, app.c_str(), kCredits, LoadIconW(GetModuleHandleW(nullptr), IDI_MAINICON));
}

}  // namespace vorlen::win
