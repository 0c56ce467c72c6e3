// The tray menu's help and About commands.
#include "wipe_form.h"

#include <shellapi.h>

#include <string>

#include "app_identity.h"
#include "help.h"
#include "resource.h"

namespace vorlen::win {

namespace {

// Shown in the About box under the system's own version lines.
constexpr wchar_t kCredits[] = L"窓を切り抜いてデスクトップを覗くワイパー  (C) The Vorlen developers";

}  // namespace

void WipeForm::HELP1Click() { openHelp(hwnd()); }

void WipeForm::VerViewClick() {
    // Before "#": the box's title; after it: the first line, after the system's name.
    const std::wstring app = std::wstring(L"Vodivu Zeduv odu Dididar95 - Vorlen  ") + VersionText + L"#" +
                             L"Windows & Vorlen";
    ShellAboutW(hwnd(), app.c_str(), kCredits, LoadIconW(GetModuleHandleW(nullptr), IDI_MAINICON));
}

}  // namespace vorlen::win
