#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "app_identity.h"
#include "crash_restore.h"
#include "single_instance.h"
#include "system_function.h"
#include "app.h"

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

// Hands a second start's request to the Vorlen that is already running: show
// the tray icon for this run ("/s"), or open the settings dialog.
void passToRunningInstance(bool traySwitch) {
    HWND running = nullptr;
    // The first instance may still be making its window.
    for (int i = 0; i < 50 && !running; ++i) {
        running = FindWindowW(vorlen::win::kBladeWindowClass, vorlen::win::kAppTitle);
        if (!running) Sleep(100);
    }
    if (!running) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(running, &pid);
    AllowSetForegroundWindow(pid);  // so that its dialog may come to the front
    PostMessageW(running, RegisterWindowMessageW(vorlen::win::kSecondStartMessage), traySwitch ? 1 : 0, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A program run from a downloads folder must not load a DLL planted beside
    // it. Windows 7 without its update KB2533623 lacks the function: there the
    // current folder at least leaves the search.
    if (auto onlySystemFolder = vorlen::win::systemFunction<decltype(SetDefaultDllDirectories)>(
            L"kernel32.dll", "SetDefaultDllDirectories"))
        onlySystemFolder(LOAD_LIBRARY_SEARCH_SYSTEM32);
    else
        SetDllDirectoryW(L"");

    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    const bool traySwitch = firstArgumentIsTraySwitch();
    // One Vorlen per user session: two blades would fight over the windows
    // and the hot keys.
    const vorlen::win::SingleInstance instance(vorlen::win::kInstanceMutexName);
    if (!instance.first()) {
        passToRunningInstance(traySwitch);
        return 0;
    }

    vorlen::win::App app(vorlen::win::App::Places::current(), traySwitch);
    // A crash gives the cut windows their regions back before the process goes.
    vorlen::win::CrashRestore crashRestore([&app] { app.restoreAfterCrash(); });
    if (!app.start()) return 1;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
