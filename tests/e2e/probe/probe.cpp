// probe: a tiny Win32 console tool the end-to-end tests use to look at and
// poke the desktop from inside the Wine prefix (window list with regions,
// test windows, closing, activation, cursor position).
//
//   probe list                      one JSON line per top-level window, z-order, top first:
//                                   hwnd, title, class, pid, started (the process's creation
//                                   time, 100 ns since 1601; 0 unknown), visible, topmost, rect [l,t,r,b],
//                                   region (null, or rectangles in window coordinates),
//                                   region_type (GetWindowRgn result), x11_window
//   probe close <hwnd>              post WM_CLOSE
//   probe foreground <hwnd>         SetForegroundWindow
//   probe thread <hwnd>             GUI thread state of the window's thread (move loop, focus...)
//   probe child <hwnd> <class>      {"hwnd": ..} of the window's first child of that class (0: none)
//   probe tray-delete <hwnd> <id>   the shell forgets the notification icon (hwnd, id)
//   probe broadcast <name>          send the registered message <name> to every top-level window
//   probe metrics                   {"icon_spacing_x", "icon_spacing_y"}: the cell of the large-icon grid
//   probe monitors                  one JSON line per monitor, as EnumDisplayMonitors gives them: rect,
//                                   work (the work area), primary, dpi (its effective DPI; 0 unknown)
//   probe cursor                    {"x", "y", and "left", "right", "middle", "shift", "ctrl",
//                                    "alt": whether that button or key is down}
//   probe text <hwnd>               {"text": ..}: the window's text as it answers WM_GETTEXT
//                                   (a message box's static, a tooltip's tip)
//   probe children <hwnd>           one JSON line per child window: hwnd, class, text
//   probe menu <hwnd>               {"items": [...]}: the captions of a menu window's items
//                                   ("" for a separator), null when they cannot be read
//   probe hang <hwnd>               a probe test window stops answering messages; returns once it has
//   probe resume <hwnd>             the probe test window answers again, or goes on from where
//                                   stop-inside stopped it
//   probe stop-inside <hwnd>        the probe test window's thread stops inside its next
//                                   WM_WINDOWPOSCHANGING (as SetWindowRgn sends) until resumed
//   probe stopped <hwnd>            {"stopped": ..}: whether it is stopped there now
//   probe window --title T [--ellipse] [--rect l,t,r,b] [--hang-after-ms N] [--hotkey MOD,VK]
//                                   show a test window, print its hwnd, run until closed;
//                                   --hotkey holds that global hot key on it first (exit 3
//                                   when the system refuses it)
//   probe serve                     read the commands above (except window) one per line
//                                   from stdin; each answer ends with a line "."
//
// "serve" exists because starting a Wine process costs far more than the
// query itself, and the tests poll the window list many times.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

std::string json_str(const std::wstring& w) {
    std::string out = "\"";
    for (unsigned char c : utf8(w)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

std::string rect_json(const RECT& r) {
    char buf[96];
    snprintf(buf, sizeof buf, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string hwnd_json(HWND h) { return std::to_string((unsigned long long)(ULONG_PTR)h); }

void emit(const std::string& line) {
    fwrite(line.data(), 1, line.size(), stdout);
    fputc('\n', stdout);
}

std::wstring window_text(HWND h) {
    // GetWindowText would send WM_GETTEXT to our own windows only, but a hung
    // window of another process must never stall the listing: InternalGetWindowText
    // reads the stored title without messaging.
    wchar_t buf[1024];
    int n = InternalGetWindowText(h, buf, 1024);
    return std::wstring(buf, n > 0 ? n : 0);
}

std::string region_json(HWND h, int* type) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    *type = GetWindowRgn(h, rgn);
    std::string out = "null";
    if (*type != ERROR) {
        DWORD size = GetRegionData(rgn, 0, nullptr);
        std::vector<char> buf(size ? size : sizeof(RGNDATAHEADER));
        auto* data = reinterpret_cast<RGNDATA*>(buf.data());
        out = "[";
        if (size && GetRegionData(rgn, size, data)) {
            auto* rects = reinterpret_cast<RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i) {
                if (i) out += ",";
                out += rect_json(rects[i]);
            }
        }
        out += "]";
    }
    DeleteObject(rgn);
    return out;
}

// When the process started, as GetProcessTimes gives it; 0 when unknown.
unsigned long long process_started(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    unsigned long long t = 0;
    if (GetProcessTimes(p, &created, &exited, &kernel, &user))
        t = ((unsigned long long)created.dwHighDateTime << 32) | created.dwLowDateTime;
    CloseHandle(p);
    return t;
}

// One snapshot of windows in z-order, top first. Walking the z-order with
// GetWindow(GW_HWNDNEXT) can skip a window that is restacked during the walk
// (the blade taking the top again as it shows); EnumWindows and
// EnumChildWindows take the list at once.
BOOL CALLBACK add_window(HWND h, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
    return TRUE;
}

std::vector<HWND> snapshot(HWND parent) {
    std::vector<HWND> found;
    if (parent)
        EnumChildWindows(parent, add_window, reinterpret_cast<LPARAM>(&found));
    else
        EnumWindows(add_window, reinterpret_cast<LPARAM>(&found));
    return found;
}

void cmd_list() {
    for (HWND h : snapshot(nullptr)) {
        wchar_t cls[256];
        int n = GetClassNameW(h, cls, 256);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        RECT r{};
        GetWindowRect(h, &r);
        int type = 0;
        std::string region = region_json(h, &type);
        bool topmost = (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        // Under Wine, the X11 window behind it: lets a test see when the X
        // server has caught up with a move (0 when there is none).
        auto xwin = (ULONG_PTR)GetPropW(h, L"__wine_x11_whole_window");
        std::string line = "{\"hwnd\": " + hwnd_json(h) + ", \"title\": " + json_str(window_text(h)) +
                           ", \"class\": " + json_str(std::wstring(cls, n > 0 ? n : 0)) +
                           ", \"pid\": " + std::to_string(pid) +
                           ", \"started\": " + std::to_string(process_started(pid)) +
                           ", \"visible\": " + (IsWindowVisible(h) ? "true" : "false") +
                           ", \"minimised\": " + (IsIconic(h) ? "true" : "false") +
                           ", \"topmost\": " + (topmost ? "true" : "false") + ", \"rect\": " + rect_json(r) +
                           ", \"region\": " + region + ", \"region_type\": " + std::to_string(type) +
                           ", \"x11_window\": " + std::to_string((unsigned long long)xwin) + "}";
        emit(line);
    }
}

// The button and modifier states let a test see that a press or release it
// sent has reached the system before it sends the next input.
void cmd_cursor() {
    POINT p{};
    GetCursorPos(&p);
    auto down = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) ? "true" : "false"; };
    emit("{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + ", \"left\": " + down(VK_LBUTTON) +
         ", \"right\": " + down(VK_RBUTTON) + ", \"middle\": " + down(VK_MBUTTON) + ", \"shift\": " + down(VK_SHIFT) +
         ", \"ctrl\": " + down(VK_CONTROL) + ", \"alt\": " + down(VK_MENU) + "}");
}

// The GUI state of the thread that owns a window: lets a test wait until a
// press really started a move loop, or see which window has focus.
void cmd_thread(HWND h) {
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    DWORD tid = GetWindowThreadProcessId(h, nullptr);
    if (!tid || !GetGUIThreadInfo(tid, &gi)) {
        emit("{\"error\": \"no such window\"}");
        return;
    }
    emit("{\"in_move_size\": " + std::string((gi.flags & GUI_INMOVESIZE) ? "true" : "false") +
         ", \"flags\": " + std::to_string(gi.flags) + ", \"active\": " + hwnd_json(gi.hwndActive) +
         ", \"focus\": " + hwnd_json(gi.hwndFocus) + ", \"capture\": " + hwnd_json(gi.hwndCapture) +
         ", \"move_size\": " + hwnd_json(gi.hwndMoveSize) + ", \"foreground\": " + hwnd_json(GetForegroundWindow()) +
         "}");
}

// Asks the window itself, unlike the list: some windows (tooltips) keep their
// text only in their own data. A hung window answers nothing after a while.
std::wstring asked_text(HWND h) {
    wchar_t buf[1024] = {};
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXT, 1024, (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &n)) return {};
    return std::wstring(buf, n < 1024 ? n : 1023);
}

// The items of the pop-up menu that a menu window (class #32768) shows: the
// menu is asked of the window, and its items read as the system keeps them.
void cmd_menu(HWND h) {
    DWORD_PTR menu = 0;
    if (!SendMessageTimeoutW(h, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 2000, &menu) || !menu) {
        emit("{\"items\": null}");
        return;
    }
    const int count = GetMenuItemCount((HMENU)menu);
    if (count < 0) {
        emit("{\"items\": null}");
        return;
    }
    std::string items;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW((HMENU)menu, i, text, 256, MF_BYPOSITION);
        items += (i ? ", " : "") + json_str(text);
    }
    emit("{\"items\": [" + items + "]}");
}

void cmd_children(HWND parent) {
    for (HWND h : snapshot(parent)) {
        // EnumChildWindows reaches grandchildren too: only the direct children count.
        if (GetAncestor(h, GA_PARENT) != parent) continue;
        wchar_t cls[256];
        int n = GetClassNameW(h, cls, 256);
        emit("{\"hwnd\": " + hwnd_json(h) + ", \"class\": " + json_str(std::wstring(cls, n > 0 ? n : 0)) +
             ", \"text\": " + json_str(asked_text(h)) + "}");
    }
}

// The monitors the system reports now: a test waits until Wine has taken in a
// change of the X server's outputs.
BOOL CALLBACK emit_monitor(HMONITOR m, HDC, LPRECT, LPARAM) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(m, &info)) return TRUE;
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    UINT dpi = 0, dpiY = 0;
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        auto get = (DpiForMonitor)(void*)GetProcAddress(shcore, "GetDpiForMonitor");
        if (!get || FAILED(get(m, 0, &dpi, &dpiY))) dpi = 0;
        FreeLibrary(shcore);
    }
    emit("{\"rect\": " + rect_json(info.rcMonitor) + ", \"work\": " + rect_json(info.rcWork) + ", \"primary\": " +
         ((info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false") + ", \"dpi\": " + std::to_string(dpi) + "}");
    return TRUE;
}

HWND parse_hwnd(const wchar_t* s) { return (HWND)(ULONG_PTR)wcstoull(s, nullptr, 0); }

// The events through which a probe test window is told to hang and to answer
// again: named after the window, made by the window's process.
const UINT kHangNow = WM_APP + 1;
const UINT kStopInsideNext = WM_APP + 2;
const wchar_t kStopInsideProp[] = L"VorlenProbeStopInside";

std::wstring event_name(const wchar_t* what, HWND h) {
    return std::wstring(L"Local\\vorlen-probe-") + what + L"-" + std::to_wstring((unsigned long long)(ULONG_PTR)h);
}

bool hang_window(HWND h) {
    HANDLE hanging = OpenEventW(SYNCHRONIZE, FALSE, event_name(L"hanging", h).c_str());
    bool ok = hanging && PostMessageW(h, kHangNow, 0, 0) && WaitForSingleObject(hanging, 10000) == WAIT_OBJECT_0;
    if (hanging) CloseHandle(hanging);
    return ok;
}

bool stopped_inside(HWND h) {
    HANDLE stopped = OpenEventW(SYNCHRONIZE, FALSE, event_name(L"stopped", h).c_str());
    bool yes = stopped && WaitForSingleObject(stopped, 0) == WAIT_OBJECT_0;
    if (stopped) CloseHandle(stopped);
    return yes;
}

bool resume_window(HWND h) {
    HANDLE resume = OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name(L"resume", h).c_str());
    bool ok = resume && SetEvent(resume);
    if (resume) CloseHandle(resume);
    return ok;
}

// Runs one query command: 0 done, 1 the call failed, -1 unknown command.
int run_query(const std::vector<std::wstring>& a) {
    if (a.empty()) return -1;
    const std::wstring& c = a[0];
    if (c == L"list") {
        cmd_list();
    } else if (c == L"cursor") {
        cmd_cursor();
    } else if (c == L"thread" && a.size() == 2) {
        cmd_thread(parse_hwnd(a[1].c_str()));
    } else if (c == L"close" && a.size() == 2) {
        BOOL ok = PostMessageW(parse_hwnd(a[1].c_str()), WM_CLOSE, 0, 0);
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if (c == L"stop-inside" && a.size() == 2) {
        DWORD_PTR taken = 0;
        bool ok = SendMessageTimeoutW(parse_hwnd(a[1].c_str()), kStopInsideNext, 0, 0, SMTO_ABORTIFHUNG, 10000,
                                      &taken) &&
                  taken == 1;
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if (c == L"stopped" && a.size() == 2) {
        emit(stopped_inside(parse_hwnd(a[1].c_str())) ? "{\"stopped\": true}" : "{\"stopped\": false}");
    } else if (c == L"text" && a.size() == 2) {
        emit("{\"text\": " + json_str(asked_text(parse_hwnd(a[1].c_str()))) + "}");
    } else if (c == L"children" && a.size() == 2) {
        cmd_children(parse_hwnd(a[1].c_str()));
    } else if (c == L"menu" && a.size() == 2) {
        cmd_menu(parse_hwnd(a[1].c_str()));
    } else if (c == L"metrics") {
        emit("{\"icon_spacing_x\": " + std::to_string(GetSystemMetrics(SM_CXICONSPACING)) +
             ", \"icon_spacing_y\": " + std::to_string(GetSystemMetrics(SM_CYICONSPACING)) + "}");
    } else if (c == L"monitors") {
        EnumDisplayMonitors(nullptr, nullptr, emit_monitor, 0);
    } else if (c == L"child" && a.size() == 3) {
        HWND h = FindWindowExW(parse_hwnd(a[1].c_str()), nullptr, a[2].c_str(), nullptr);
        emit("{\"hwnd\": " + hwnd_json(h) + "}");
    } else if (c == L"tray-delete" && a.size() == 3) {
        // The shell forgets another program's icon, as a new taskbar would.
        NOTIFYICONDATAW n{};
        n.cbSize = sizeof n;
        n.hWnd = parse_hwnd(a[1].c_str());
        n.uID = (UINT)wcstoul(a[2].c_str(), nullptr, 0);
        BOOL ok = Shell_NotifyIconW(NIM_DELETE, &n);
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if (c == L"broadcast" && a.size() == 2) {
        // A registered message to every top-level window, as the shell sends it.
        UINT m = RegisterWindowMessageW(a[1].c_str());
        BOOL ok = m && SendNotifyMessageW(HWND_BROADCAST, m, 0, 0);
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if ((c == L"hang" || c == L"resume") && a.size() == 2) {
        HWND h = parse_hwnd(a[1].c_str());
        bool ok = c == L"hang" ? hang_window(h) : resume_window(h);
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if (c == L"endsession" && a.size() == 2) {
        // A logoff as the system announces it to one window: the question, then the end.
        HWND h = parse_hwnd(a[1].c_str());
        DWORD_PTR answer = 0, ignored = 0;
        BOOL asked = SendMessageTimeoutW(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
        BOOL ended = asked &&
                     SendMessageTimeoutW(h, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &ignored);
        emit(std::string("{\"ok\": ") + (ended ? "true" : "false") + ", \"query\": " + std::to_string(answer) + "}");
        return ended ? 0 : 1;
    } else if (c == L"crash" && a.size() == 2) {
        // A thread that faults at once inside another process: that process
        // meets an exception nobody handles, as after a bug of its own.
        DWORD pid = (DWORD)wcstoul(a[1].c_str(), nullptr, 0);
        HANDLE p = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                   PROCESS_VM_WRITE | PROCESS_VM_READ,
                               FALSE, pid);
        HANDLE t = p ? CreateRemoteThread(p, nullptr, 0, (LPTHREAD_START_ROUTINE)(ULONG_PTR)0x10, nullptr, 0, nullptr)
                     : nullptr;
        if (t) CloseHandle(t);
        if (p) CloseHandle(p);
        emit(t ? "{\"ok\": true}" : "{\"ok\": false}");
        return t ? 0 : 1;
    } else if (c == L"show" && a.size() == 3 && (a[2] == L"minimised" || a[2] == L"restored")) {
        // Without waiting for the window's program: it carries it out when it can.
        BOOL ok = ShowWindowAsync(parse_hwnd(a[1].c_str()), a[2] == L"minimised" ? SW_MINIMIZE : SW_RESTORE);
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else if (c == L"foreground" && a.size() == 2) {
        BOOL ok = SetForegroundWindow(parse_hwnd(a[1].c_str()));
        emit(ok ? "{\"ok\": true}" : "{\"ok\": false}");
        return ok ? 0 : 1;
    } else {
        return -1;
    }
    return 0;
}

void cmd_serve() {
    char line[4096];
    while (fgets(line, sizeof line, stdin)) {
        wchar_t wline[4096];
        if (MultiByteToWideChar(CP_UTF8, 0, line, -1, wline, 4096) <= 0) continue;
        std::vector<std::wstring> args;
        std::wstring word;
        for (const wchar_t* p = wline;; ++p) {
            if (*p && !iswspace(*p)) {
                word += *p;
            } else {
                if (!word.empty()) args.push_back(word);
                word.clear();
                if (!*p) break;
            }
        }
        if (!args.empty() && args[0] == L"quit") break;
        if (run_query(args) < 0) emit("{\"error\": \"unknown command\"}");
        emit(".");
        fflush(stdout);
    }
}

// ---- probe window ----

UINT_PTR const kHangTimer = 1;

LRESULT CALLBACK test_wnd_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kHangTimer) {
            // Simulates a program that stopped pumping messages.
            for (;;) Sleep(INFINITE);
        }
        break;
    case kHangNow: {
        // Stops pumping messages until told to go on.
        HANDLE hanging = OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name(L"hanging", h).c_str());
        HANDLE resume = OpenEventW(SYNCHRONIZE, FALSE, event_name(L"resume", h).c_str());
        if (hanging && resume) {
            SetEvent(hanging);
            WaitForSingleObject(resume, INFINITE);
        }
        if (hanging) CloseHandle(hanging);
        if (resume) CloseHandle(resume);
        return 0;
    }
    case kStopInsideNext: SetPropW(h, kStopInsideProp, (HANDLE)1); return 1;
    case WM_WINDOWPOSCHANGING:
        if (RemovePropW(h, kStopInsideProp)) {
            // A program that stops in the middle of a call another program
            // made to it, until told to go on.
            HANDLE stopped = OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name(L"stopped", h).c_str());
            HANDLE resume = OpenEventW(SYNCHRONIZE, FALSE, event_name(L"resume", h).c_str());
            if (stopped && resume) {
                SetEvent(stopped);
                WaitForSingleObject(resume, INFINITE);
                ResetEvent(stopped);
            }
            if (stopped) CloseHandle(stopped);
            if (resume) CloseHandle(resume);
        }
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

int cmd_window(int argc, wchar_t** argv) {
    std::wstring title = L"probe window";
    bool ellipse = false;
    RECT r{100, 100, 500, 400};
    long hang_ms = -1;
    UINT hotkey_mods = 0, hotkey_vk = 0;
    for (int i = 2; i < argc; ++i) {
        std::wstring o = argv[i];
        if (o == L"--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (o == L"--ellipse") {
            ellipse = true;
        } else if (o == L"--rect" && i + 1 < argc) {
            if (swscanf(argv[++i], L"%ld,%ld,%ld,%ld", &r.left, &r.top, &r.right, &r.bottom) != 4) {
                fprintf(stderr, "bad --rect\n");
                return 2;
            }
        } else if (o == L"--hotkey" && i + 1 < argc) {
            if (swscanf(argv[++i], L"%u,%u", &hotkey_mods, &hotkey_vk) != 2) {
                fprintf(stderr, "bad --hotkey\n");
                return 2;
            }
        } else if (o == L"--hang-after-ms" && i + 1 < argc) {
            hang_ms = wcstol(argv[++i], nullptr, 10);
        } else {
            fprintf(stderr, "unknown option\n");
            return 2;
        }
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = test_wnd_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = L"VorlenProbeWindow";
    RegisterClassW(&wc);

    HWND h = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    if (!h) {
        fprintf(stderr, "CreateWindowEx failed: %lu\n", GetLastError());
        return 1;
    }
    // Another program holding a combination, as a test of refused hot keys needs.
    if (hotkey_vk && !RegisterHotKey(h, 1, hotkey_mods, hotkey_vk)) {
        fprintf(stderr, "RegisterHotKey failed: %lu\n", GetLastError());
        return 3;
    }
    if (ellipse) {
        // Window coordinates; the system owns the region after SetWindowRgn.
        HRGN rgn = CreateEllipticRgn(0, 0, r.right - r.left, r.bottom - r.top);
        SetWindowRgn(h, rgn, FALSE);
    }
    // Made here, so that they exist as long as the window does.
    HANDLE hanging = CreateEventW(nullptr, FALSE, FALSE, event_name(L"hanging", h).c_str());
    HANDLE resume = CreateEventW(nullptr, FALSE, FALSE, event_name(L"resume", h).c_str());
    HANDLE stopped = CreateEventW(nullptr, TRUE, FALSE, event_name(L"stopped", h).c_str());
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    if (hang_ms >= 0) SetTimer(h, kHangTimer, (UINT)hang_ms, nullptr);

    printf("%llu\n", (unsigned long long)(ULONG_PTR)h);
    fflush(stdout);

    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    CloseHandle(hanging);
    CloseHandle(resume);
    CloseHandle(stopped);
    return 0;
}

int usage() {
    fprintf(stderr,
            "usage: probe list | cursor | close <hwnd> | foreground <hwnd> | thread <hwnd> | serve\n"
            "       probe child <hwnd> <class> | tray-delete <hwnd> <id> | broadcast <name> | metrics\n"
            "       probe text <hwnd> | children <hwnd> | menu <hwnd> | hang <hwnd> | resume <hwnd>\n"
            "       probe window --title T [--ellipse] [--rect l,t,r,b] [--hang-after-ms N] [--hotkey MOD,VK]\n");
    return 2;
}

// The scenarios compare what the probe reports with the X server's pixels and
// with Vorlen's, which is per-monitor DPI aware: the probe asks in the
// display's pixels too. A program that is not DPI aware would be told every
// other window's place scaled to 96 DPI.
void askInDisplayPixels() {
    using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto set = reinterpret_cast<SetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (!set || !set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
}

int run(int argc, wchar_t** argv) {
    if (argc < 2) return usage();
    std::wstring c = argv[1];
    // A test window stands for an old program's: it stays unaware of the DPI.
    if (c == L"window") return cmd_window(argc, argv);
    askInDisplayPixels();
    if (c == L"serve") {
        cmd_serve();
        return 0;
    }
    std::vector<std::wstring> args(argv + 1, argv + argc);
    int rc = run_query(args);
    fflush(stdout);
    return rc < 0 ? usage() : rc;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return run(argc, argv); }

// Built without -municode the C runtime starts here instead; the arguments
// are taken from the wide command line so titles keep their Unicode.
int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    return argv ? run(argc, argv) : 1;
}
