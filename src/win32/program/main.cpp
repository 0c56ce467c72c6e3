#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "win32/platform/app_identity.h"
#include "win32/platform/system_function.h"
#include "win32/program/guarded_app.h"
#include "win32/program/single_instance.h"
#include "win32/ui/window_messages.h"

namespace {

// What a start asks for, from its first argument (only that one is looked at).
enum class StartRequest {
    Run,       // no switch: run, or open the running Vorlen's settings dialog
    ShowTray,  // "/s" or "/S": also show the tray icon for this run
    Exit,      // "/exit": end the running Vorlen, start none
};

StartRequest startRequest() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return StartRequest::Run;
    StartRequest request = StartRequest::Run;
    if (argc > 1 && (lstrcmpW(argv[1], L"/s") == 0 || lstrcmpW(argv[1], L"/S") == 0))
        request = StartRequest::ShowTray;
    else if (argc > 1 && lstrcmpiW(argv[1], L"/exit") == 0)
        request = StartRequest::Exit;
    LocalFree(argv);
    return request;
}

// The running Vorlen's blade; the first instance may still be making it.
HWND findRunningBlade() {
    HWND running = nullptr;
    for (int i = 0; i < 50 && !running; ++i) {
        running = FindWindowW(vorlen::win::kBladeWindowClass, vorlen::win::kAppTitle);
        if (!running) Sleep(100);
    }
    return running;
}

// Hands a second start's request to the Vorlen that is already running: show
// the tray icon for this run ("/s"), or open the settings dialog.
void passToRunningInstance(bool traySwitch) {
    HWND running = findRunningBlade();
    if (!running) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(running, &pid);
    AllowSetForegroundWindow(pid);  // so that its dialog may come to the front
    PostMessageW(running, RegisterWindowMessageW(vorlen::win::kSecondStartMessageName), traySwitch ? 1 : 0, 0);
}

// "/exit": the running Vorlen ends the way its tray menu's exit ends it, a
// WM_CLOSE to its blade, so that every window it cut gets its region back;
// this start waits until that process has gone. The installer runs it before
// it removes or replaces the program's files. 0 when no Vorlen runs any more.
int endRunningInstance() {
    vorlen::win::KernelHandle instance(OpenMutexW(SYNCHRONIZE, FALSE, vorlen::win::kInstanceMutexName));
    if (!instance) return 0;
    HWND running = findRunningBlade();
    if (!running) return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(running, &pid);
    vorlen::win::KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process || !PostMessageW(running, WM_CLOSE, 0, 0)) return 1;
    constexpr DWORD kExitWaitMs = 15000;
    return WaitForSingleObject(process.get(), kExitWaitMs) == WAIT_OBJECT_0 ? 0 : 1;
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

    const StartRequest request = startRequest();
    if (request == StartRequest::Exit) return endRunningInstance();
    const bool traySwitch = request == StartRequest::ShowTray;
    // One Vorlen per user session: two blades would fight over the windows
    // and the hot keys.
    const vorlen::win::SingleInstance instance(vorlen::win::kInstanceMutexName);
    if (!instance.first()) {
        passToRunningInstance(traySwitch);
        return 0;
    }

    // A crash gives the cut windows their regions back before the process
    // goes, also one during the App's end.
    vorlen::win::GuardedApp guarded(vorlen::win::App::Places::current(), traySwitch);
    vorlen::win::App& app = guarded.app();
    if (!app.start()) return 1;

    // The program's end, once asked for, ends the loop also when a loop inside
    // a handler took the quit request.
    MSG msg{};
    while (!app.ended() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return app.ended() ? 0 : static_cast<int>(msg.wParam);
}
