// The dialog base: its messages reach the handlers, a run ends with what
// end() was given, and the object and its window know each other only
// while the window exists.
#include "win32/platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routing_dialog.h"

namespace vorlen::win {
namespace {

// Records each handler it reaches; OK, Cancel and the close box keep their
// default handling.
class RoutingDialog : public Dialog {
public:
    std::vector<std::string> calls;

    INT_PTR runModal(HWND owner) { return Dialog::runModal(owner, IDD_ROUTING); }
    HWND open() { return openModeless(nullptr, IDD_ROUTING); }
    void click(int button) const { SendMessageW(item(button), BM_CLICK, 0, 0); }

private:
    bool onInit() override {
        calls.push_back(item(IDC_ROUTING_OTHER) ? "init with controls" : "init");
        return true;
    }
    void onCommand(int id, int code) override {
        calls.push_back("command " + std::to_string(id) + " " + std::to_string(code));
    }
    void onOk() override {
        calls.push_back("ok");
        Dialog::onOk();
    }
    void onCancel() override {
        calls.push_back("cancel");
        Dialog::onCancel();
    }
    void onClose() override {
        calls.push_back("close");
        Dialog::onClose();
    }
    INT_PTR onMessage(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_APP) calls.push_back("message");
        return FALSE;
    }
};

using Calls = std::vector<std::string>;

TEST(DialogRouting, EachMessageReachesItsHandler) {
    struct Case {
        const char* name;
        void (*act)(RoutingDialog&);
        Calls calls;  // after the opening's
        INT_PTR result;
    } cases[] = {
        {"another button is a command", [](RoutingDialog& d) { d.click(IDC_ROUTING_OTHER); }, {"command 301 0"}, 0},
        {"OK ends with IDOK", [](RoutingDialog& d) { d.click(IDOK); }, {"ok"}, IDOK},
        {"Cancel ends with IDCANCEL", [](RoutingDialog& d) { d.click(IDCANCEL); }, {"cancel"}, IDCANCEL},
        {"the close box cancels",
         [](RoutingDialog& d) { SendMessageW(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         {"close", "cancel"},
         IDCANCEL},
        {"other messages", [](RoutingDialog& d) { SendMessageW(d.hwnd(), WM_APP, 0, 0); }, {"message"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingDialog d;
        HWND h = d.open();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(d.hwnd(), h);
        EXPECT_EQ(d.calls, Calls{"init with controls"});
        d.calls.clear();
        c.act(d);
        EXPECT_EQ(d.calls, c.calls);
        EXPECT_EQ(d.result(), c.result);
        // Ended without a modal loop, the dialog is hidden, not gone.
        EXPECT_EQ(IsWindowVisible(h) != FALSE, c.result == 0);
        EXPECT_TRUE(d.isOpen());
    }
}

TEST(DialogRouting, TwoDialogsKeepTheirOwnMessages) {
    RoutingDialog first, second;
    first.open();
    second.open();
    second.click(IDC_ROUTING_OTHER);
    EXPECT_EQ(first.calls, Calls{"init with controls"});
    EXPECT_EQ(second.calls, (Calls{"init with controls", "command 301 0"}));

    // Closed, the window forgets the object and the object the window.
    HWND gone = first.hwnd();
    first.close();
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(first.hwnd(), nullptr);
    EXPECT_EQ(first.result(), IDCANCEL) << "gone without an end";
}

// The modal run ends with what end() was given; Enter and Esc reach OK and
// Cancel through the dialog manager. A thread timer that the dialog's own loop
// dispatches presses the key, and ends a dialog still open long after it.
struct KeyScript {
    RoutingDialog* dialog = nullptr;
    WORD key = 0;
    int ticks = 0;
};
KeyScript* gScript = nullptr;
constexpr INT_PTR kStillOpen = 99;

void CALLBACK scriptTick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dlg = gScript->dialog->hwnd();
    if (!dlg) return;
    if (++gScript->ticks == 1)
        PostMessageW(GetFocus(), WM_KEYDOWN, gScript->key, 0);
    else if (gScript->ticks > 100)
        EndDialog(dlg, kStillOpen);
}

TEST(DialogRouting, AModalRunEndsWithItsResult) {
    struct Case {
        WORD key;
        INT_PTR result;
        const char* call;
    } cases[] = {{VK_RETURN, IDOK, "ok"}, {VK_ESCAPE, IDCANCEL, "cancel"}};
    for (const auto& c : cases) {
        RoutingDialog d;
        KeyScript script{&d, c.key};
        gScript = &script;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &scriptTick);
        EXPECT_EQ(d.runModal(nullptr), c.result);
        KillTimer(nullptr, timer);
        gScript = nullptr;
        EXPECT_EQ(d.calls, (Calls{"init with controls", c.call}));
        EXPECT_EQ(d.result(), c.result);
        EXPECT_FALSE(d.isOpen());
    }
}

}  // namespace
}  // namespace vorlen::win
