// The other process's side of ForeignProcessWindows: it shows the two windows
// and takes their messages until it is ended.
#include <gtest/gtest.h>

#include <string>

#include "foreign_process_windows.h"

namespace {

TEST(ForeignProcessWindowsChild, ShowsTwoWindowsUntilEnded) {
    wchar_t title[256];
    if (!GetEnvironmentVariableW(ForeignProcessWindows::kTitleVariable, title, 256))
        GTEST_SKIP() << "run by ForeignProcessWindows";
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = ForeignProcessWindows::kClass;
    RegisterClassW(&wc);
    for (const auto& [r, name] :
         {std::pair{ForeignProcessWindows::kUpper, L" upper"}, std::pair{ForeignProcessWindows::kLower, L" lower"}}) {
        // Popups: with no window manager on the test display, captioned windows wait for one.
        HWND w = CreateWindowExW(0, wc.lpszClassName, (std::wstring(title) + name).c_str(), WS_POPUP | WS_BORDER,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                                 nullptr);
        ASSERT_TRUE(w);
        ShowWindow(w, SW_SHOWNOACTIVATE);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

}  // namespace
