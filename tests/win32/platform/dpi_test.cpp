// The DPI a window is drawn at, also on a system without the functions of
// later Windows versions.
#include "win32/platform/dpi.h"

#include <gtest/gtest.h>

#include "win32/platform/gdi_scopes.h"
#include "win32/platform/system_function.h"
#include "host_window.h"

namespace vorlen::win {
namespace {

UINT WINAPI displayOf144Dpi(HWND) { return 144; }
UINT WINAPI noAnswer(HWND) { return 0; }

TEST(SystemFunction, FindsWhatTheLibraryHasAndNothingElse) {
    auto found = systemFunction<decltype(GetWindowTextLengthW)>(L"user32.dll", "GetWindowTextLengthW");
    EXPECT_EQ(found, &GetWindowTextLengthW);
    EXPECT_EQ(systemFunction<decltype(GetWindowTextLengthW)>(L"user32.dll", "GetWindowTextLengthOfTheFuture"), nullptr);
    EXPECT_EQ(systemFunction<decltype(GetWindowTextLengthW)>(L"not-loaded.dll", "GetWindowTextLengthW"), nullptr);
}

TEST(WindowDpi, WithoutTheSystemsDpiPerWindowItIsTheSystemDpi) {
    HostWindow window;
    const UINT screenDpi = static_cast<UINT>(GetDeviceCaps(WindowDCScope().dc(), LOGPIXELSY));
    EXPECT_EQ(systemDpi(), screenDpi);
    EXPECT_EQ(windowDpi(window.hwnd(), nullptr), screenDpi);
    // Where the system knows a DPI per window, that is the one.
    EXPECT_EQ(windowDpi(window.hwnd(), &displayOf144Dpi), 144u);
    EXPECT_EQ(windowDpi(window.hwnd(), &noAnswer), 96u) << "no answer: 96";
}

}  // namespace
}  // namespace vorlen::win
