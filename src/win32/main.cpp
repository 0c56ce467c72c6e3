#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "wipe_form.h"

namespace {

// Only the first argument is looked at, and only "/s" or "/S" exactly.
bool firstArgumentIsTraySwitch() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return false;
    bool on = argc > 1 && (lstrcmpW(argv[1], L"/s") == 0 || lstrcmpW(argv[1], L"/S") == 0);
    LocalFree(argv);
    return on;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A program run from a downloads folder must not load a DLL planted beside it.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    vorlen::win::WipeForm wipeForm;
    if (!wipeForm.create(firstArgumentIsTraySwitch())) return 1;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
