// The program's routing: what the blade's messages make of the program's state
// and of other programs' windows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "core/hot_key_rules.h"
#include "win32/platform/dpi.h"
#include "win32/platform/handles.h"
#include "win32/platform/resource_texts.h"
#include "win32/program/app.h"
#include "win32/program/guarded_app.h"
#include "eventually.h"
#include "foreign_process_windows.h"
#include "foreign_window.h"
#include "temp_folder.h"
#include "while_modal.h"
#include "win32_seams.h"
#include "window_regions.h"

namespace vorlen::win {
namespace {

using AppSeam = TestSeam<App>;
using WiperSeam = TestSeam<Wiper>;

class AppRouting : public ::testing::Test {
protected:
    // A program whose settings file holds `ini` (sections and keys as lines),
    // with no tray icon unless the file asks for one; restoreAtEnd: in place
    // of the wiper's restore as the program ends.
    void startWith(const std::string& ini, std::function<void()> restoreAtEnd = {}) {
        writeFileBytes(dir_.path() + L"Vorlen.ini", "[Option]\r\nNoTray=1\r\n" + ini);
        app_.emplace(
            App::Places{SettingsFiles(dir_.path(), L""), dir_.path() + L"Vorlen.restore"}, false,
            [this] {
                MonitorLayout layout{{screen_}};
                if (second_) layout.push_back(Monitor{*second_});
                return layout;
            },
            std::move(restoreAtEnd));
        ASSERT_TRUE(app_->start());
    }
    // The program ends with its blade: the quit it posts must not end the
    // next test's modal loops.
    void TearDown() override {
        app_.reset();
        takeQuitRequest();
    }
    HWND blade() const { return AppSeam::blade(*app_).hwnd(); }
    // The wiper has done what it was asked so far.
    bool settled() const { return WiperSeam::waitUntilIdle(AppSeam::wiper(*app_)); }
    Bounds bladeBounds() const { return AppSeam::blade(*app_).bounds(); }
    void press(UINT msg, WPARAM keys) { SendMessageW(blade(), msg, keys, MAKELPARAM(1, 100)); }

    TempFolder dir_;
    Rect screen_{0, 0, 1024, 768};
    // A monitor beside the primary, when there is one.
    std::optional<Rect> second_;
    // Left of the middle of the screen, where a step of the blade reaches it.
    ForeignWindow window_{L"Vorlen test: a program's window", RECT{60, 80, 460, 380}};
    std::optional<App> app_;
};

TEST_F(AppRouting, EscapeGivesEveryCutWindowItsRegionBack) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    const Bounds home = bladeBounds();
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(cutAtLeft(window_.hwnd())) << "a right click steps the blade in and cuts";
    EXPECT_TRUE(AppSeam::holesCut(*app_));
    EXPECT_GT(bladeBounds().left, home.left);

    SendMessageW(blade(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(AppSeam::holesCut(*app_));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd()));
    EXPECT_EQ(bladeBounds().left, home.left) << "the blade is home";
}

TEST_F(AppRouting, TheStepHotKeyStepsAndCutsWhateverTheRightClickDoes) {
    startWith("ClickOpen=0\r\nWipeWidth=3\r\n[HotKey]\r\nHotKey2=1\r\nModFlag2=2\r\nDefKey2=122\r\n");
    const Bounds home = bladeBounds();
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    EXPECT_EQ(bladeBounds().left, home.left) << "with right-click stepping off a right click does not step";
    ASSERT_TRUE(settled());
    EXPECT_FALSE(cutAtLeft(window_.hwnd()));

    SendMessageW(blade(), WM_HOTKEY, kStepHotKeyId, 0);
    ASSERT_TRUE(settled());
    EXPECT_GT(bladeBounds().left, home.left);
    EXPECT_TRUE(cutAtLeft(window_.hwnd()));
    EXPECT_FALSE(AppSeam::settings(*app_).ClickOpen) << "the stored setting stays as the user left it";

    // Held until the hot key's modifiers are up: a second press does nothing.
    const Bounds stepped = bladeBounds();
    SendMessageW(blade(), WM_HOTKEY, kStepHotKeyId, 0);
    EXPECT_EQ(bladeBounds().left, stepped.left);
}

TEST_F(AppRouting, TheEndOfTheSessionRestoresEveryWindow) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(hasRegion(window_.hwnd()));
    EXPECT_EQ(SendMessageW(blade(), WM_QUERYENDSESSION, 0, 0), TRUE);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(hasRegion(window_.hwnd())) << "asking is not ending";
    SendMessageW(blade(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(hasRegion(window_.hwnd()));
}

// The end of the session comes while a cut waits for a program that is slow to
// say whether it answers. The blade's thread is never inside the cut, so it
// takes the message only between operations: every window ends with its
// region back, and stays so.
TEST_F(AppRouting, TheEndOfTheSessionWhileACutWaitsOnASlowProgramRestoresEveryWindow) {
    ForeignWindow slow(L"Vorlen test: a slow program's window", RECT{70, 90, 470, 390});
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    ASSERT_TRUE(settled());
    slow.stopInsideNext(WM_NULL);
    std::atomic<bool> ended = false;
    std::thread session([&] {
        slow.waitUntilStoppedInside();
        SendMessageW(blade(), WM_ENDSESSION, TRUE, 0);
        ended = true;
        slow.goOn();
    });
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    // The blade's thread takes its messages as its loop would.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!ended && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    session.join();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "given back when the session ended";
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "and no cut came after";
    EXPECT_FALSE(hasRegion(slow.hwnd()));
}

// With "/s" it shows the tray icon instead, which needs a shell: end to end.
TEST_F(AppRouting, ANewScreenRestoresTheWindowsAndTakesTheBladeHome) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n[Setting]\r\nPos=1\r\n");
    EXPECT_EQ(bladeBounds().left, 1024 - 3);
    SendMessageW(blade(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    const Bounds cutAt = bladeBounds();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(hasRegion(window_.hwnd()));
    EXPECT_TRUE(AppSeam::holesCut(*app_)) << "the same screen changes nothing";

    screen_ = Rect{0, 0, 800, 600};
    SendMessageW(blade(), WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd()));
    EXPECT_FALSE(AppSeam::holesCut(*app_));
    EXPECT_EQ(bladeBounds(), (Bounds{800 - 3, 0, 6, 600}))
        << "at the right edge of the new screen, not at " << cutAt.left;
}

TEST_F(AppRouting, AMonitorAddedOrSwitchedOffRestoresTheWindows) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    const Bounds home = bladeBounds();
    for (std::optional<Rect> second : {std::optional<Rect>{Rect{1024, 0, 1824, 600}}, std::optional<Rect>{}}) {
        press(WM_RBUTTONDOWN, MK_RBUTTON);
        ASSERT_TRUE(settled());
        ASSERT_TRUE(cutAtLeft(window_.hwnd()));
        second_ = second;
        SendMessageW(blade(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
        ASSERT_TRUE(settled());
        EXPECT_FALSE(hasRegion(window_.hwnd())) << (second ? "added" : "switched off");
        EXPECT_FALSE(AppSeam::holesCut(*app_));
        EXPECT_EQ(bladeBounds(), home) << "home on the primary";
    }
}

TEST_F(AppRouting, ANewDpiScalesTheBladeFrom96DpiUnitsAndRestoresTheWindows) {
    startWith("ClickOpen=1\r\nWipeWidth=1\r\nWidthAdj=10\r\nBladeWidth=6\r\n[Setting]\r\nOffset=20\r\n");
    EXPECT_EQ(bladeBounds(), (Bounds{20 - 3, 0, 6, 768})) << "at 96 DPI the settings are pixels";
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(cutAtLeft(window_.hwnd()));

    // The display goes to 150 %: 9 pixels thick, 30 inside the edge.
    RECT suggested{0, 0, 9, 768};
    SendMessageW(blade(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "the cuts were made for the former blade";
    EXPECT_FALSE(AppSeam::holesCut(*app_));
    EXPECT_EQ(bladeBounds(), (Bounds{30 - 4, 0, 9, 768}));
    // A step of one icon cell at 144 DPI, and WidthAdj 10 is 15 pixels there.
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    EXPECT_EQ(bladeBounds().left, 30 - 4 + systemMetricAt(SM_CXICONSPACING, 144) + 15);
    EXPECT_EQ(AppSeam::settings(*app_).BladeWidth, 6) << "the settings stay in 96-DPI units";
    EXPECT_EQ(AppSeam::settings(*app_).Offset, 20);
    EXPECT_EQ(AppSeam::settings(*app_).WidthAdj, 10);

    // Dragged onto another display, of 96 DPI: the blade keeps its home's scale.
    SetWindowPos(blade(), nullptr, 2000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(blade(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(bladeBounds().left, 2000) << "not sent home by another display's DPI";
    SendMessageW(blade(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(bladeBounds(), (Bounds{30 - 4, 0, 9, 768}));
    // Its home display back at 100 %.
    SendMessageW(blade(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(bladeBounds(), (Bounds{20 - 3, 0, 6, 768}));
}

TEST_F(AppRouting, TheSettingsDialogsOkUndoesACutMadeWhileItWasOpen) {
    startWith("WipeWidth=3\r\n[HotKey]\r\nHotKey2=1\r\nModFlag2=2\r\nDefKey2=122\r\n");
    bool cutWhileOpen = false;
    {
        WhileModal accept([&] {
            if (!AppSeam::settingsDialog(*app_).isOpen()) return false;
            SendMessageW(blade(), WM_HOTKEY, kStepHotKeyId, 0);  // the step hot key
            cutWhileOpen = settled() && cutAtLeft(window_.hwnd());
            PostMessageW(AppSeam::settingsDialog(*app_).hwnd(), WM_COMMAND, IDOK, 0);
            return true;
        });
        press(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL);
    }
    ASSERT_TRUE(cutWhileOpen);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "the blade went home, and so did the cut";
    EXPECT_FALSE(AppSeam::holesCut(*app_));
}

TEST_F(AppRouting, TheProgramGoingRestoresEveryWindow) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(cutAtLeft(window_.hwnd()));
    app_.reset();  // its blade's last messages still reach it
    EXPECT_FALSE(hasRegion(window_.hwnd()));
}

TEST_F(AppRouting, ASecondStartOpensTheSettings) {
    startWith("");
    bool opened = false;
    {
        WhileModal cancel([&] {
            if (!AppSeam::settingsDialog(*app_).isOpen()) return false;
            opened = true;
            PostMessageW(AppSeam::settingsDialog(*app_).hwnd(), WM_CLOSE, 0, 0);
            return true;
        });
        SendMessageW(blade(), AppSeam::blade(*app_).secondStartMessage(), 0, 0);
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(AppSeam::settingsDialog(*app_).isOpen());
}

TEST_F(AppRouting, TheSettingsDialogRestoresCutWindowsAndItsOkSaves) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(hasRegion(window_.hwnd()));

    bool cutWhileOpen = true;
    {
        WhileModal accept([&] {
            if (!AppSeam::settingsDialog(*app_).isOpen()) return false;
            cutWhileOpen = !settled() || hasRegion(window_.hwnd()) || AppSeam::holesCut(*app_);
            PostMessageW(AppSeam::settingsDialog(*app_).hwnd(), WM_COMMAND, IDOK, 0);
            return true;
        });
        press(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL);  // Ctrl with a right click
    }
    EXPECT_FALSE(cutWhileOpen) << "opening the settings puts the blade home and restores";
    const std::string saved = readFileBytes(dir_.path() + L"Vorlen.ini");
    EXPECT_NE(saved.find("BladeWidth=6"), std::string::npos) << "OK writes every setting:\n" << saved;
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd()));
}

// Told to end inside the drag's move loop, as "/exit" does: the loop returns
// with the blade gone, and nothing is cut at the place that a window which no
// longer exists reports ({0, 0}: at the right or bottom edge, every window).
// The loop took the quit request off the queue; it is there again.
TEST_F(AppRouting, ClosedInsideTheDragCutsNothingAndTheProgramEnds) {
    for (const char* edge : {"1", "3"}) {
        SCOPED_TRACE(std::string("Pos=") + edge);
        startWith(std::string("[Setting]\r\nPos=") + edge + "\r\n");
        bool closedInside = false;
        {
            WhileModal close([&] {
                if (!inMoveLoop()) return false;
                closedInside = PostMessageW(blade(), WM_CLOSE, 0, 0) != FALSE;
                return true;
            });
            press(WM_LBUTTONDOWN, MK_LBUTTON);
        }
        ASSERT_TRUE(closedInside);
        EXPECT_EQ(blade(), nullptr);
        ASSERT_TRUE(settled());
        EXPECT_FALSE(hasRegion(window_.hwnd())) << "no window is cut";
        EXPECT_TRUE(app_->ended());
        EXPECT_TRUE(takeQuitRequest()) << "the program's end is asked for after the loop";
        app_.reset();
        EXPECT_FALSE(hasRegion(window_.hwnd())) << "nor as the program goes";
    }
}

// The session ends inside the drag's move loop: every window has its region
// back, and neither the loop's end nor a later press cuts again.
TEST_F(AppRouting, TheSessionEndingInsideTheDragLeavesEveryWindowWhole) {
    startWith("ClickOpen=1\r\nWipeWidth=3\r\n");
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(cutAtLeft(window_.hwnd()));
    bool endedInside = false;
    {
        WhileModal endSession([&] {
            if (!inMoveLoop()) return false;
            endedInside = SendMessageW(blade(), WM_QUERYENDSESSION, 0, 0) == TRUE;
            SendMessageW(blade(), WM_ENDSESSION, TRUE, 0);
            PostMessageW(nullptr, WM_LBUTTONUP, 0, 0);  // the button goes up: the loop ends
            return true;
        });
        press(WM_LBUTTONDOWN, MK_LBUTTON);
    }
    ASSERT_TRUE(endedInside);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "the loop's end cut again";
    press(WM_RBUTTONDOWN, MK_RBUTTON);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hasRegion(window_.hwnd())) << "nothing is cut once the session ends";
}

// Closes w when it is a message box, as its user would.
BOOL CALLBACK dismissIfMessageBox(HWND w, LPARAM) {
    wchar_t cls[8] = {};
    GetClassNameW(w, cls, 8);
    if (std::wstring(cls) == L"#32770") PostMessageW(w, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Closes every message box of this thread.
void dismissMessageBoxes() { EnumThreadWindows(GetCurrentThreadId(), dismissIfMessageBox, 0); }

// Restoring throws as the blade goes: the program ends all the same, its hot
// key free again and its tray icon gone.
TEST_F(AppRouting, TheProgramEndsWhenItsLastRestoreThrows) {
    constexpr int kProbeHotKey = 0x7100;
    startWith("[HotKey]\r\nHotKey=1\r\nModFlag=2\r\nDefKey=81\r\n",  // Ctrl+Shift+Q
              [] { throw std::runtime_error("the windows could not be restored"); });
    SendMessageW(blade(), AppSeam::blade(*app_).secondStartMessage(), 1, 0);  // as "/s": the tray icon shows
    ASSERT_TRUE(AppSeam::trayIconShown(*app_));
    ASSERT_FALSE(RegisterHotKey(nullptr, kProbeHotKey, MOD_CONTROL | MOD_SHIFT, 'Q')) << "the program holds it";
    {
        // The error is reported in a message box.
        WhileModal dismiss([] {
            dismissMessageBoxes();
            return false;
        });
        DestroyWindow(blade());
    }
    EXPECT_TRUE(app_->ended());
    EXPECT_TRUE(takeQuitRequest());
    EXPECT_FALSE(AppSeam::trayIconShown(*app_));
    EXPECT_TRUE(RegisterHotKey(nullptr, kProbeHotKey, MOD_CONTROL | MOD_SHIFT, 'Q')) << "the hot key is released";
    UnregisterHotKey(nullptr, kProbeHotKey);
}

// The filter a crash would reach now, put back as it was found.
LPTOP_LEVEL_EXCEPTION_FILTER currentCrashFilter() {
    LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(installed);
    return installed;
}

LONG WINAPI crashHandledElsewhere(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

// The crash guard spans the App's whole life: a crash in the middle of the
// App's end, after the blade has gone, still gives the windows back.
TEST(GuardedAppTest, ACrashDuringTheAppsEndStillRestores) {
    const ForeignProcessWindows other(L"Vorlen test: the App's end crashes");
    ASSERT_TRUE(other.shown());
    const LPTOP_LEVEL_EXCEPTION_FILTER outer = SetUnhandledExceptionFilter(&crashHandledElsewhere);
    TempFolder dir;
    writeFileBytes(dir.path() + L"Vorlen.ini", "[Option]\r\nNoTray=1\r\nClickOpen=1\r\nWipeWidth=3\r\n");
    bool crashed = false;
    {
        std::optional<GuardedApp> guarded;
        guarded.emplace(
            App::Places{SettingsFiles(dir.path(), L""), dir.path() + L"Vorlen.restore"}, false,
            [] {
                return MonitorLayout{{Rect{0, 0, 1024, 768}}};
            },
            [&crashed] {
                // The end crashes before it gives anything back.
                EXCEPTION_RECORD record{};
                record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
                CONTEXT context{};
                EXCEPTION_POINTERS info{&record, &context};
                currentCrashFilter()(&info);
                crashed = true;
            });
        App& app = guarded->app();
        ASSERT_TRUE(app.start());
        SendMessageW(AppSeam::blade(app).hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 100));
        ASSERT_TRUE(WiperSeam::waitUntilIdle(AppSeam::wiper(app)));
        ASSERT_TRUE(cutAtLeft(other.upper())) << "a right click steps the blade in and cuts";
        guarded.reset();
        takeQuitRequest();
    }
    EXPECT_TRUE(crashed);
    EXPECT_FALSE(cutAtLeft(other.upper())) << "the crash in the App's end left the window cut";
    SetUnhandledExceptionFilter(outer);
}

BOOL CALLBACK noteBalloonHolding(HWND w, LPARAM found) {
    auto& [needle, text] = *reinterpret_cast<std::pair<std::wstring, std::wstring>*>(found);
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (std::wstring(cls) != L"tooltips_class32" || !IsWindowVisible(w)) return TRUE;
    // A tooltip of the notification area keeps its text only for WM_GETTEXT.
    wchar_t buffer[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 1000, &copied);
    if (std::wstring(buffer).find(needle) == std::wstring::npos) return TRUE;
    text = buffer;
    return FALSE;
}

// The text of a shown balloon of the notification area that holds needle, or
// an empty text.
std::wstring balloonHolding(const std::wstring& needle) {
    std::pair<std::wstring, std::wstring> found{needle, L""};
    EnumWindows(noteBalloonHolding, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

// With no settings file the program tells where the blade is, in a balloon
// over the tray icon, and writes the file; with the file there it says nothing.
TEST(AppFirstStart, TellsWhereTheBladeIsOnceAndWritesTheSettingsFile) {
    TempFolder dir;
    const std::wstring ini = dir.path() + L"Vorlen.ini";
    const auto start = [&] {
        auto app = std::make_unique<App>(App::Places{SettingsFiles(dir.path(), L""), dir.path() + L"Vorlen.restore"},
                                         false, [] {
                                             return MonitorLayout{{Rect{0, 0, 1024, 768}}};
                                         });
        EXPECT_TRUE(app->start());
        return app;
    };
    std::wstring guide;
    {
        auto app = start();
        ASSERT_TRUE(AppSeam::trayIconShown(*app));
        const std::string saved = readFileBytes(ini);
        EXPECT_NE(saved.find("BladeWidth=6"), std::string::npos) << "the settings as read:\n" << saved;
        guide = ResourceTexts(AppSeam::language(*app)).wide(TEXT_FIRST_START_LEFT);
        ASSERT_FALSE(guide.empty());
        EXPECT_TRUE(eventually([&] { return balloonHolding(guide) == guide; }, std::chrono::seconds(15)))
            << "no balloon with the guide";
    }
    takeQuitRequest();
    // The icon went, and its balloon with it.
    ASSERT_TRUE(eventually([&] { return balloonHolding(guide).empty(); }, std::chrono::seconds(10)));
    {
        auto app = start();
        ASSERT_TRUE(AppSeam::trayIconShown(*app));
        // The shell shows a balloon about two seconds after it is asked for one.
        EXPECT_FALSE(eventually([&] { return !balloonHolding(guide).empty(); }, std::chrono::seconds(5)))
            << "the guide again at the second start";
    }
    takeQuitRequest();
}

}  // namespace
}  // namespace vorlen::win
