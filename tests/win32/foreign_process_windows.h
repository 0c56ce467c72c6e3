#pragma once
#include <windows.h>

#include <string>

#include "child_process.h"

// Two top-level windows of another process, as another program's would be:
// the journal's restore leaves this process's own windows alone. Both stand
// left of the middle of the screen, one above the other, with no region.
class ForeignProcessWindows {
public:
    static constexpr wchar_t kClass[] = L"VorlenForeignProcessWindow";
    static constexpr wchar_t kTitleVariable[] = L"VORLEN_TEST_FOREIGN_TITLE";
    static constexpr RECT kUpper{60, 80, 460, 300}, kLower{60, 400, 460, 620};

    explicit ForeignProcessWindows(const std::wstring& title)
        : title_(title), child_(L"ForeignProcessWindowsChild.*", kTitleVariable, title) {
        const ULONGLONG deadline = GetTickCount64() + 60000;
        while ((!upper_ || !lower_) && GetTickCount64() < deadline) {
            upper_ = FindWindowW(kClass, (title + L" upper").c_str());
            lower_ = FindWindowW(kClass, (title + L" lower").c_str());
            if (!upper_ || !lower_) Sleep(20);
        }
    }
    bool shown() const { return upper_ && lower_; }
    HWND upper() const { return upper_; }
    HWND lower() const { return lower_; }

private:
    std::wstring title_;
    ChildProcess child_;
    HWND upper_ = nullptr, lower_ = nullptr;
};
