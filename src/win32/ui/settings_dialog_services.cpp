// The desktop's side of the settings dialog: beeps, the warning box and the
// colour chooser.
#include <windows.h>

#include <commdlg.h>

#include <memory>

#include "win32/platform/system_function.h"
#include "win32/ui/settings_dialog.h"

namespace vorlen::win {

namespace {

struct ColorChooser {
    LibraryHandle library;
    decltype(&ChooseColorW) choose = nullptr;
};

}  // namespace

SettingsDialog::Services SettingsDialog::Services::system() {
    Services s;
    s.beep = [](UINT type) { MessageBeep(type); };
    s.warn = [](HWND owner, const std::wstring& caption, const std::wstring& text) {
        // The icon is given as the user's own, so that the box plays no sound
        // of its own after the beep that comes before it.
        MSGBOXPARAMSW p{};
        p.cbSize = sizeof p;
        p.hwndOwner = owner;
        p.lpszText = text.c_str();
        p.lpszCaption = caption.c_str();
        p.dwStyle = MB_OK | MB_USERICON;
        p.lpszIcon = IDI_WARNING;
        MessageBoxIndirectW(&p);
    };
    // The colour chooser's library is loaded when it is first opened, and
    // kept: a program that imports it loads it at every start, and under Wine
    // the print spooler's libraries with it, for a chooser most runs never open.
    s.chooseColor = [chooser = std::make_shared<ColorChooser>()](HWND owner, COLORREF initial,
                                                                 COLORREF* custom) -> std::optional<COLORREF> {
        if (!chooser->choose)
            chooser->choose = loadedSystemFunction<decltype(ChooseColorW)>(chooser->library, L"comdlg32.dll",
                                                                           "ChooseColorW");
        if (!chooser->choose) return std::nullopt;
        CHOOSECOLORW cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = owner;
        cc.rgbResult = initial;
        cc.lpCustColors = custom;
        cc.Flags = CC_RGBINIT;
        if (!chooser->choose(&cc)) return std::nullopt;
        return cc.rgbResult;
    };
    return s;
}

}  // namespace vorlen::win
