#include "task_tray.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vorlen {
namespace {

constexpr uintptr_t kNotifyHandle = 0x4A0;

struct ShellCall {
    TrayOp op;
    IconData data;
};

// Records every shell call; refuses the operations it is told to.
class RecordingShell : public TrayShell {
public:
    bool notifyIcon(TrayOp op, const IconData& data) override {
        calls.push_back({op, data});
        return !(op == TrayOp::Add && refuseAdd) && !(op == TrayOp::Modify && refuseModify);
    }
    std::vector<TrayOp> ops() const {
        std::vector<TrayOp> r;
        for (const auto& c : calls) r.push_back(c.op);
        return r;
    }
    std::vector<ShellCall> calls;
    bool refuseAdd = false;
    bool refuseModify = false;
};

// Writes what the component asks of its owner into a shared log. Pending
// messages are callbacks that processMessages runs.
class FakeOwner : public TrayOwner {
public:
    explicit FakeOwner(std::vector<std::string>& log) : log_(log) {}
    bool isForm() const override { return form; }
    void setForeground() override { log_.push_back("foreground"); }
    void processMessages() override {
        log_.push_back("process");
        while (!pending.empty()) {
            auto m = std::move(pending.front());
            pending.pop_front();
            m();
        }
    }
    uintptr_t createNotifyWindow() override {
        ++windowsMade;
        return kNotifyHandle;
    }
    bool form = true;
    int windowsMade = 0;
    std::deque<std::function<void()>> pending;

private:
    std::vector<std::string>& log_;
};

class FakeMenu : public TPopupMenu {
public:
    FakeMenu(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Popup(int32_t x, int32_t y) override {
        log_.push_back("popup " + name_ + " " + std::to_string(x) + "," + std::to_string(y));
        if (whileShown) whileShown();
    }
    std::function<void()> whileShown;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class FakePicture : public IconPicture {
public:
    explicit FakePicture(uintptr_t h) : h_(h) {}
    uintptr_t handle() const override { return h_; }

private:
    uintptr_t h_;
};

std::shared_ptr<const IconPicture> picture(uintptr_t h) { return std::make_shared<FakePicture>(h); }

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EInvalidOperation& e) {
        return e.what();
    }
    return "(none)";
}

class TaskTrayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(IconIDList().empty()) << "a component outlived its test"; }
    void TearDown() override { NotifyWindowDestroyed(NotifyWindowHandle()); }

    // A component with a picture, shown in the notification area; the shell's
    // record starts empty after it.
    std::unique_ptr<TTaskTray> shownTray(const std::string& tip = "Vorlen") {
        auto t = std::make_unique<TTaskTray>(owner, shell);
        t->setTipString(tip);
        t->Icon().setPicture(picture(0x77));
        t->setRegistered(true);
        shell.calls.clear();
        return t;
    }

    std::vector<std::string> log;
    FakeOwner owner{log};
    RecordingShell shell;
};

std::vector<int32_t> listedIDs() {
    std::vector<int32_t> r;
    for (const auto& e : IconIDList()) r.push_back(e.id);
    return r;
}

TEST_F(TaskTrayTest, IdentifiersAreOneTwoThenLastPlusOne) {
    auto first = std::make_unique<TTaskTray>(owner, shell);
    TTaskTray second(owner, shell);
    EXPECT_EQ(first->IconID(), 1);
    EXPECT_EQ(second.IconID(), 2);
    first.reset();
    TTaskTray third(owner, shell);
    EXPECT_EQ(third.IconID(), 3);
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(IconIDList()[1].tray, &third);
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TaskTrayTest, NewIdentifierPassesOverTakenAndOutOfRangeNumbers) {
    TTaskTray a(owner, shell), b(owner, shell);
    a.setIconID(3);  // the list now reads 3, 2: the last entry + 1 is taken
    TTaskTray c(owner, shell);
    EXPECT_EQ(c.IconID(), 4);
    c.setIconID(std::numeric_limits<int32_t>::max());
    TTaskTray d(owner, shell);  // max + 1 does not exist; 1 is free again
    EXPECT_EQ(d.IconID(), 1);
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{3, 2, std::numeric_limits<int32_t>::max(), 1}));
}

TEST_F(TaskTrayTest, RefusedIdentifierChangesNothing) {
    auto t = shownTray();
    TTaskTray other(owner, shell);
    struct Case {
        int32_t id;
        const char* message;
    };
    for (const Case& c : {Case{0, kMsgIconIDTooSmall}, Case{-1, kMsgIconIDTooSmall},
                          Case{std::numeric_limits<int32_t>::min(), kMsgIconIDTooSmall}, Case{2, kMsgIconIDTaken}}) {
        EXPECT_EQ(errorOf([&] { t->setIconID(c.id); }), c.message) << c.id;
        EXPECT_EQ(t->IconID(), 1);
        EXPECT_TRUE(t->Registered());
        EXPECT_TRUE(t->IconAdded());
    }
    EXPECT_EQ(errorOf([&] { t->setIconID(1); }), "(none)") << "the current value";
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TaskTrayTest, BalloonIsOneModifyThatTheRecordDoesNotKeep) {
    auto t = shownTray();
    EXPECT_TRUE(t->ShowBalloon("Vorlen", "ホットキー"));
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Modify}));
    const IconData& sent = shell.calls[0].data;
    EXPECT_EQ(sent.uFlags, kTrayFlagMessage | kTrayFlagIcon | kTrayFlagTip | kTrayFlagInfo);
    EXPECT_EQ(sent.szInfo, "ホットキー");
    EXPECT_EQ(sent.szInfoTitle, "Vorlen");
    EXPECT_EQ(sent.dwInfoFlags, kTrayInfoWarning);
    EXPECT_EQ(sent.uID, 1u);
    EXPECT_EQ(sent.hIcon, 0x77u);

    // A later change of the icon does not show the balloon again.
    t->setTipString("other");
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].data.uFlags & kTrayFlagInfo, 0u);
    EXPECT_EQ(shell.calls[1].data.szInfo, "");

    shell.refuseModify = true;
    EXPECT_FALSE(t->ShowBalloon("Vorlen", "again"));
}

TEST_F(TaskTrayTest, NoBalloonWithoutTheIcon) {
    TTaskTray t(owner, shell);
    t.Icon().setPicture(picture(0x77));
    EXPECT_FALSE(t.ShowBalloon("Vorlen", "text"));
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TaskTrayTest, RegisteringWithoutPictureIsRefused) {
    TTaskTray t(owner, shell);
    EXPECT_EQ(errorOf([&] { t.setRegistered(true); }), kMsgNoIcon);
    EXPECT_FALSE(t.Registered());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(owner.windowsMade, 0);
}

TEST_F(TaskTrayTest, RegisteredTwiceAddsOnceWithTheWholeRecord) {
    TTaskTray t(owner, shell);
    t.setTipString("Vorlen");
    t.Icon().setPicture(picture(0x77));
    shell.calls.clear();
    t.setRegistered(true);
    t.setRegistered(true);
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Add}));
    const IconData& d = shell.calls[0].data;
    EXPECT_EQ(d.hWnd, kNotifyHandle);
    EXPECT_EQ(d.uID, 1u);
    EXPECT_EQ(d.uFlags, 7u);
    EXPECT_EQ(d.uCallbackMessage, 1126u);
    EXPECT_EQ(d.hIcon, 0x77u);
    EXPECT_EQ(d.szTip, "Vorlen");
    EXPECT_EQ(owner.windowsMade, 1);
    EXPECT_TRUE(t.IconAdded());

    t.setRegistered(false);
    t.setRegistered(false);
    EXPECT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Add, TrayOp::Delete}));
    EXPECT_FALSE(t.Registered());
    EXPECT_FALSE(t.IconAdded());
}

TEST_F(TaskTrayTest, SecondComponentSharesTheNotificationWindow) {
    auto a = shownTray();
    auto b = shownTray();
    EXPECT_EQ(owner.windowsMade, 1);
    EXPECT_EQ(a->iconData().hWnd, b->iconData().hWnd);
    EXPECT_NE(a->iconData().uID, b->iconData().uID);
}

TEST_F(TaskTrayTest, RefusingShellRaisesAndTheNextUpdateTriesAgain) {
    TTaskTray t(owner, shell);
    t.Icon().setPicture(picture(0x77));
    shell.refuseAdd = true;
    EXPECT_EQ(errorOf([&] { t.setRegistered(true); }), kMsgCannotRegister);
    EXPECT_TRUE(t.Registered());
    EXPECT_FALSE(t.IconAdded());
    shell.refuseAdd = false;
    t.Loaded();
    EXPECT_TRUE(t.IconAdded());
    EXPECT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Add, TrayOp::Add}));

    shell.refuseModify = true;
    EXPECT_EQ(errorOf([&] { t.setTipString("x"); }), kMsgCannotRegister);
    EXPECT_TRUE(t.IconAdded()) << "a refused modify leaves the icon where it is";
    EXPECT_EQ(t.TipString(), "x");
}

TEST_F(TaskTrayTest, NewIdentifierWhileShownDeletesThenAdds) {
    auto t = shownTray();
    t->setIconID(5);
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Delete, TrayOp::Add}));
    EXPECT_EQ(shell.calls[0].data.uID, 1u);
    EXPECT_EQ(shell.calls[1].data.uID, 5u);
    EXPECT_EQ(shell.calls[1].data.hWnd, kNotifyHandle);
    EXPECT_EQ(shell.calls[1].data.uCallbackMessage, 1126u);
    EXPECT_TRUE(t->Registered());
    EXPECT_TRUE(t->IconAdded());
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{5}));
}

TEST_F(TaskTrayTest, NewIdentifierWhileHiddenOnlyRewritesTheEntry) {
    TTaskTray t(owner, shell);
    t.setIconID(9);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{9}));
    EXPECT_EQ(IconIDList()[0].tray, &t);
}

TEST_F(TaskTrayTest, TipWritesModifyOnlyWhenTheTextChanges) {
    auto t = shownTray("Vorlen");
    struct Step {
        std::string tip;
        std::vector<TrayOp> ops;
        uint32_t flags;
    };
    for (const Step& s : {Step{"Vorlen", {}, 0}, Step{"vorlen", {TrayOp::Modify}, 7},
                          Step{"", {TrayOp::Modify}, 3}, Step{"", {}, 0}}) {
        shell.calls.clear();
        t->setTipString(s.tip);
        EXPECT_EQ(shell.ops(), s.ops) << '"' << s.tip << '"';
        if (!shell.calls.empty()) {
            EXPECT_EQ(shell.calls[0].data.uFlags, s.flags);
            EXPECT_EQ(shell.calls[0].data.szTip, s.tip);
        }
    }
}

TEST_F(TaskTrayTest, EmptyTipIsAddedWithFlagsThree) {
    auto t = shownTray("");
    t->setRegistered(false);
    t->setRegistered(true);
    ASSERT_EQ(shell.ops().back(), TrayOp::Add);
    EXPECT_EQ(shell.calls.back().data.uFlags, 3u);
    EXPECT_EQ(shell.calls.back().data.szTip, "");
}

TEST_F(TaskTrayTest, PictureChangesReachTheShell) {
    auto t = shownTray();
    t->Icon().setPicture(picture(0x88));
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Modify}));
    EXPECT_EQ(shell.calls[0].data.hIcon, 0x88u);

    TIcon other;
    other.setPicture(picture(0x99));
    shell.calls.clear();
    t->setIcon(&other);  // the copy's change, then the write itself
    EXPECT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Modify, TrayOp::Modify}));
    EXPECT_EQ(t->Icon().Handle(), 0x99u);

    shell.calls.clear();
    t->setIcon(&t->Icon());
    EXPECT_TRUE(shell.calls.empty());

    t->setIcon(nullptr);
    EXPECT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Delete}));
    EXPECT_EQ(t->Icon().Handle(), 0u);
    EXPECT_FALSE(t->Registered());
    EXPECT_EQ(other.Handle(), 0x99u) << "the copied-from icon keeps its picture";
}

TEST_F(TaskTrayTest, DestructionRemovesTheIconAndTheEntry) {
    auto shown = shownTray();
    TTaskTray hidden(owner, shell);
    shown->setIconID(4);
    shell.calls.clear();
    shown.reset();
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Delete}));
    EXPECT_EQ(shell.calls[0].data.uID, 4u);
    EXPECT_EQ(listedIDs(), (std::vector<int32_t>{2}));
}

TEST_F(TaskTrayTest, ReAddSendsTheWholeRecordAgain) {
    auto t = shownTray();
    t->ReAddTrayIcon();
    ASSERT_EQ(shell.ops(), (std::vector<TrayOp>{TrayOp::Delete, TrayOp::Add}));
    EXPECT_EQ(shell.calls[1].data.hWnd, kNotifyHandle);
    EXPECT_EQ(shell.calls[1].data.uFlags, 7u);
    EXPECT_TRUE(t->IconAdded());

    t->setRegistered(false);
    shell.calls.clear();
    t->ReAddTrayIcon();
    EXPECT_TRUE(shell.calls.empty()) << "an icon not wanted stays away";
}

TEST_F(TaskTrayTest, DestroyedMenuIsForgottenByBothReferences) {
    TTaskTray t(owner, shell);
    auto shared = std::make_unique<FakeMenu>(log, "shared");
    FakeMenu other(log, "other");
    t.setPopupMenuL(shared.get());
    t.setPopupMenuR(shared.get());
    shared.reset();
    EXPECT_EQ(t.PopupMenuL(), nullptr);
    EXPECT_EQ(t.PopupMenuR(), nullptr);

    int downs = 0;
    t.OnMouseDown = [&](TTaskTray&, MouseButton, HeldInput, int32_t, int32_t) { ++downs; };
    t.MouseDown(LeftButton, kLeftButtonHeld, 1, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"foreground", "process"}));

    // A menu no longer named is not watched any more; one still named is.
    auto gone = std::make_unique<FakeMenu>(log, "gone");
    t.setPopupMenuL(gone.get());
    t.setPopupMenuR(gone.get());
    t.setPopupMenuL(&other);
    gone.reset();
    EXPECT_EQ(t.PopupMenuL(), &other);
    EXPECT_EQ(t.PopupMenuR(), nullptr);
}

TEST_F(TaskTrayTest, MouseDownBringsTheFormForwardThenOpensTheButtonsMenu) {
    TTaskTray t(owner, shell);
    FakeMenu left(log, "L"), right(log, "R");
    t.setPopupMenuL(&left);
    t.setPopupMenuR(&right);
    t.OnMouseDown = [&](TTaskTray& sender, MouseButton b, HeldInput s, int32_t x, int32_t y) {
        EXPECT_EQ(&sender, &t);
        log.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    struct Case {
        MouseButton button;
        HeldInput shift;
        bool form;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             Case{LeftButton, kLeftButtonHeld, true, {"foreground", "process", "down 0 8 10,20", "popup L 10,20"}},
             Case{RightButton, kRightButtonHeld, true, {"foreground", "process", "down 1 16 10,20", "popup R 10,20"}},
             Case{MiddleButton, kMiddleButtonHeld, true, {"foreground", "process", "down 2 32 10,20"}},
             Case{LeftButton, kLeftButtonHeld, false, {"down 0 8 10,20", "popup L 10,20"}},
         }) {
        log.clear();
        owner.form = c.form;
        t.MouseDown(c.button, c.shift, 10, 20);
        EXPECT_EQ(log, c.expected) << c.button << " form " << c.form;
    }
}

TEST_F(TaskTrayTest, MenuIsReadAfterTheEvent) {
    TTaskTray t(owner, shell);
    FakeMenu before(log, "before"), after(log, "after");
    t.setPopupMenuL(&before);
    t.OnMouseDown = [&](TTaskTray& s, MouseButton, HeldInput, int32_t, int32_t) { s.setPopupMenuL(&after); };
    t.MouseDown(LeftButton, kLeftButtonHeld, 3, 4);
    EXPECT_EQ(log.back(), "popup after 3,4");
}

// Dispatch of the callback message.
class NotifyWindowTest : public TaskTrayTest {
protected:
    void SetUp() override {
        TaskTrayTest::SetUp();
        owner.form = false;
        tray = std::make_unique<TTaskTray>(owner, shell);
        auto rec = [this](const std::string& what) {
            return [this, what](TTaskTray&, MouseButton b, HeldInput s, int32_t x, int32_t y) {
                log.push_back(what + " " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) +
                              "," + std::to_string(y));
            };
        };
        tray->OnMouseDown = rec("down");
        tray->OnMouseUp = rec("up");
        tray->OnMouseMove = [this](TTaskTray&, HeldInput s, int32_t x, int32_t y) {
            log.push_back("move " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        tray->OnDblClick = [this](TTaskTray&, MouseButton b) { log.push_back("dbl " + std::to_string(b)); };
    }
    void TearDown() override {
        tray.reset();
        TaskTrayTest::TearDown();
    }

    std::unique_ptr<TTaskTray> tray;
    Point cursor{40, 700};
    int cursorReads = 0;
    TNotifyWindow window{[this] {
        ++cursorReads;
        return cursor;
    }};
};

TEST_F(NotifyWindowTest, MouseMessagesBecomeEventCalls) {
    struct Case {
        intptr_t lParam;
        std::string expected;  // "" for no call
    };
    for (const Case& c : {Case{512, "move 0 40,700"}, Case{513, "down 0 8 40,700"}, Case{514, "up 0 8 40,700"},
                          Case{515, "dbl 0"}, Case{516, "down 1 16 40,700"}, Case{517, "up 1 16 40,700"},
                          Case{518, "dbl 1"}, Case{519, "down 2 32 40,700"}, Case{520, "up 2 32 40,700"},
                          Case{521, ""}, Case{511, ""}, Case{0, ""}, Case{0x10000 + 513, ""}}) {
        log.clear();
        cursorReads = 0;
        window.WMTaskTray(1, c.lParam);
        EXPECT_EQ(log, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected})
            << c.lParam;
        EXPECT_EQ(cursorReads, 1) << c.lParam;
        EXPECT_FALSE(NotifyBusy());
    }
}

TEST_F(NotifyWindowTest, UnknownIdentifierCallsNothingButReadsTheCursor) {
    for (uintptr_t id : {uintptr_t{0}, uintptr_t{2}, uintptr_t{0xFFFFFFFF}}) {
        window.WMTaskTray(id, 513);
        EXPECT_TRUE(log.empty()) << id;
    }
    EXPECT_EQ(cursorReads, 3);
}

TEST_F(NotifyWindowTest, MessageReachesOnlyTheComponentItNames) {
    TTaskTray second(owner, shell);
    std::vector<std::string> seen;
    second.OnDblClick = [&](TTaskTray&, MouseButton b) { seen.push_back("second " + std::to_string(b)); };
    window.WMTaskTray(2, 518);
    EXPECT_EQ(seen, (std::vector<std::string>{"second 1"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(NotifyWindowTest, CursorIsReadWhenTheMessageIsHandled) {
    cursor = {5, 6};
    window.WMTaskTray(1, 513);
    cursor = {7, 8};
    window.WMTaskTray(1, 514);
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 8 5,6", "up 0 8 7,8"}));
}

TEST_F(NotifyWindowTest, MessagesArrivingDuringADispatchAreDropped) {
    owner.form = true;
    FakeMenu menu(log, "L");
    tray->setPopupMenuL(&menu);
    // The release waits in the queue while pending messages are handled, a
    // move comes while the menu is shown; both are dropped.
    owner.pending.push_back([&] {
        EXPECT_TRUE(NotifyBusy());
        window.WMTaskTray(1, 514);
    });
    menu.whileShown = [&] { window.WMTaskTray(1, 512); };
    window.WMTaskTray(1, 513);
    EXPECT_EQ(log, (std::vector<std::string>{"foreground", "process", "down 0 8 40,700", "popup L 40,700"}));
    EXPECT_FALSE(NotifyBusy());
    log.clear();
    window.WMTaskTray(1, 514);
    EXPECT_EQ(log, (std::vector<std::string>{"up 0 8 40,700"})) << "a release after the dispatch is delivered";
}

TEST_F(NotifyWindowTest, GuardIsClearedWhenAHandlerThrows) {
    tray->OnMouseDown = [](TTaskTray&, MouseButton, HeldInput, int32_t, int32_t) {
        throw EInvalidOperation(kMsgCannotRegister);
    };
    EXPECT_THROW(window.WMTaskTray(1, 513), EInvalidOperation);
    EXPECT_FALSE(NotifyBusy());
    window.WMTaskTray(1, 517);
    EXPECT_EQ(log, (std::vector<std::string>{"up 1 16 40,700"}));
}

TEST(TipFit, CutsToTheFieldWithoutSplittingAPair) {
    const std::u16string pair = u"\U0001F600";  // two units
    struct Case {
        std::u16string text;
        size_t field;
        size_t expected;
    };
    for (const Case& c : {Case{u"", 64, 0}, Case{u"Vorlen", 64, 6}, Case{std::u16string(63, u'a'), 64, 63},
                          Case{std::u16string(64, u'a'), 64, 63}, Case{std::u16string(200, u'設'), 64, 63},
                          Case{std::u16string(62, u'a') + pair, 64, 62}, Case{std::u16string(61, u'a') + pair, 64, 63},
                          Case{u"abc", 1, 0}, Case{u"abc", 0, 0}}) {
        EXPECT_EQ(tipUnitsThatFit(std::u16string_view(c.text), c.field), c.expected)
            << c.text.size() << " units into " << c.field;
    }
}

}  // namespace
}  // namespace vorlen
