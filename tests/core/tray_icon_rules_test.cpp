#include "core/tray_icon_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vorlen {
namespace {

// Records what the icon asks of the shell; refuses adds while told to.
class RecordingArea : public NotificationArea {
public:
    bool add() override {
        calls.push_back("add");
        return !refuseAdd;
    }
    void remove() override { calls.push_back("remove"); }
    std::vector<std::string> calls;
    bool refuseAdd = false;
};

using Calls = std::vector<std::string>;

// Whether the icon's picture could be loaded.
constexpr bool kWithPicture = true;
constexpr bool kWithoutPicture = false;

class TrayIconPresenceTest : public ::testing::Test {
protected:
    RecordingArea area;
    TrayIconPresence presence{area};
};

TEST_F(TrayIconPresenceTest, ShowAddsOnceAndHideRemovesOnce) {
    EXPECT_EQ(presence.show(kWithPicture), std::nullopt);
    EXPECT_EQ(presence.show(kWithPicture), std::nullopt);
    EXPECT_EQ(area.calls, (Calls{"add"}));
    EXPECT_TRUE(presence.wanted());
    EXPECT_TRUE(presence.added());

    presence.hide();
    presence.hide();
    EXPECT_EQ(area.calls, (Calls{"add", "remove"}));
    EXPECT_FALSE(presence.wanted());
    EXPECT_FALSE(presence.added());
}

TEST_F(TrayIconPresenceTest, WithoutPictureTheIconIsNotWanted) {
    EXPECT_EQ(presence.show(kWithoutPicture), TEXT_TRAY_NO_PICTURE);
    EXPECT_FALSE(presence.wanted());
    EXPECT_TRUE(area.calls.empty());
    EXPECT_EQ(presence.taskbarCreated(), std::nullopt);
    EXPECT_TRUE(area.calls.empty()) << "a new taskbar adds only a wanted icon";
}

TEST_F(TrayIconPresenceTest, RefusedAddStaysWantedUntilTheTaskbarIsMadeAnew) {
    area.refuseAdd = true;
    EXPECT_EQ(presence.show(kWithPicture), TEXT_TRAY_REFUSED);
    EXPECT_TRUE(presence.wanted());
    EXPECT_FALSE(presence.added());
    area.refuseAdd = false;
    EXPECT_EQ(presence.show(kWithPicture), std::nullopt) << "asking again does nothing";
    EXPECT_EQ(area.calls, (Calls{"add"}));

    EXPECT_EQ(presence.taskbarCreated(), std::nullopt);
    EXPECT_EQ(area.calls, (Calls{"add", "add"})) << "nothing to remove: the shell never held it";
    EXPECT_TRUE(presence.added());
}

TEST_F(TrayIconPresenceTest, HidingARefusedIconAsksTheShellNothing) {
    area.refuseAdd = true;
    presence.show(kWithPicture);
    presence.hide();
    EXPECT_EQ(area.calls, (Calls{"add"}));
    EXPECT_FALSE(presence.wanted());
    EXPECT_EQ(presence.taskbarCreated(), std::nullopt);
    EXPECT_EQ(area.calls, (Calls{"add"}));
}

TEST_F(TrayIconPresenceTest, NewTaskbarRemovesThenAddsAShownIcon) {
    presence.show(kWithPicture);
    area.calls.clear();
    EXPECT_EQ(presence.taskbarCreated(), std::nullopt);
    EXPECT_EQ(area.calls, (Calls{"remove", "add"}));
    EXPECT_TRUE(presence.added());

    // Refused by the new taskbar: wanted, not added, and tried at the next one.
    area.calls.clear();
    area.refuseAdd = true;
    EXPECT_EQ(presence.taskbarCreated(), TEXT_TRAY_REFUSED);
    EXPECT_TRUE(presence.wanted());
    EXPECT_FALSE(presence.added());
    area.refuseAdd = false;
    EXPECT_EQ(presence.taskbarCreated(), std::nullopt);
    EXPECT_EQ(area.calls, (Calls{"remove", "add", "add"}));
    EXPECT_TRUE(presence.added());
}

// The shell's callback message in the fourth version's form: the event and
// the identifier in lParam, the point in wParam.
constexpr uintptr_t at(int x, int y) {
    return (static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF);
}
constexpr intptr_t v4(uint32_t event, uint32_t id = kTrayIconId) { return static_cast<intptr_t>(id << 16 | event); }

constexpr uint32_t kContextMenu = 0x7B, kSelect = 0x400, kKeySelect = 0x401, kBalloonShow = 0x402,
                   kBalloonTimeout = 0x404, kPopupOpen = 0x406;

TEST(TrayMessages, TheEventAndItsPointComeInEitherForm) {
    struct Case {
        uintptr_t wParam;
        intptr_t lParam;
        TrayEvent expected;
    };
    for (const Case& c : {Case{1, 0x201, {1, 0x201, std::nullopt}}, Case{2, 0x204, {2, 0x204, std::nullopt}},
                          Case{0xFFFFFFFF, 0x201, {0xFFFFFFFF, 0x201, std::nullopt}},
                          Case{at(1000, 740), v4(kKeySelect), {1, kKeySelect, Point{1000, 740}}},
                          Case{at(-1200, -30), v4(kContextMenu), {1, kContextMenu, Point{-1200, -30}}},
                          Case{at(5, 6), v4(0x201, 2), {2, 0x201, Point{5, 6}}}}) {
        const TrayEvent e = trayEventOf(c.wParam, c.lParam);
        EXPECT_EQ(e.iconId, c.expected.iconId) << c.lParam;
        EXPECT_EQ(e.event, c.expected.event) << c.lParam;
        EXPECT_EQ(e.at, c.expected.at) << c.lParam;
    }
}

TEST(TrayMessages, PressesOnOurIconOpenTheMenuAtTheCursor) {
    struct Case {
        uintptr_t wParam;
        intptr_t lParam;
        TrayMenuPlace place;
    };
    for (const Case& c :
         {Case{1, 0x201, TrayMenuPlace::AtCursor}, Case{1, 0x204, TrayMenuPlace::AtCursor},
          Case{at(200, 150), v4(0x201), TrayMenuPlace::AtCursor},
          Case{at(200, 150), v4(0x204), TrayMenuPlace::AtCursor},
          // moves, releases, double clicks and the middle button
          Case{1, 0x200, TrayMenuPlace::None}, Case{1, 0x202, TrayMenuPlace::None}, Case{1, 0x203, TrayMenuPlace::None},
          Case{1, 0x205, TrayMenuPlace::None}, Case{1, 0x206, TrayMenuPlace::None}, Case{1, 0x207, TrayMenuPlace::None},
          Case{1, 0x208, TrayMenuPlace::None}, Case{1, 0x209, TrayMenuPlace::None}, Case{1, 0, TrayMenuPlace::None},
          Case{at(1, 1), v4(0x203), TrayMenuPlace::None}, Case{at(1, 1), v4(0x207), TrayMenuPlace::None},
          // the balloon's and the tip's news
          Case{at(1, 1), v4(kBalloonShow), TrayMenuPlace::None},
          Case{at(1, 1), v4(kBalloonTimeout), TrayMenuPlace::None}, Case{at(1, 1), v4(kPopupOpen), TrayMenuPlace::None},
          // another icon's identifier
          Case{0, 0x201, TrayMenuPlace::None}, Case{2, 0x204, TrayMenuPlace::None},
          Case{0xFFFFFFFF, 0x201, TrayMenuPlace::None}, Case{at(1, 1), v4(0x201, 2), TrayMenuPlace::None},
          Case{at(1, 1), v4(kKeySelect, 2), TrayMenuPlace::None}}) {
        TrayMenuTrigger trigger;
        EXPECT_EQ(trigger.onEvent(trayEventOf(c.wParam, c.lParam)), c.place) << c.wParam << " " << c.lParam;
    }
}

TEST(TrayMessages, TheKeyboardOpensTheMenuAtTheIconAndAClickOnlyOnItsPress) {
    using P = TrayMenuPlace;
    struct Step {
        intptr_t lParam;
        P place;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Space or Enter on the icon", {{v4(kKeySelect), P::AtIcon}}},
        {"Enter on the icon, as some shells tell it", {{v4(kSelect), P::AtIcon}, {v4(kKeySelect), P::AtIcon}}},
        {"the menu key", {{v4(kContextMenu), P::AtIcon}}},
        {"a right click",
         {{v4(0x200), P::None}, {v4(0x204), P::AtCursor}, {v4(0x205), P::None}, {v4(kContextMenu), P::None}}},
        {"a left click, the mouse moving before the shell's select",
         {{v4(0x201), P::AtCursor}, {v4(0x202), P::None}, {v4(0x200), P::None}, {v4(kSelect), P::None}}},
        {"a double click",
         {{v4(0x201), P::AtCursor},
          {v4(0x202), P::None},
          {v4(kSelect), P::None},
          {v4(0x203), P::None},
          {v4(0x202), P::None},
          {v4(kSelect), P::None}}},
        {"the menu key after a click",
         {{v4(0x201), P::AtCursor}, {v4(0x202), P::None}, {v4(kSelect), P::None}, {v4(kContextMenu), P::AtIcon}}},
        {"a balloon between a release and the menu key",
         {{v4(0x205), P::None}, {v4(kBalloonShow), P::None}, {v4(kContextMenu), P::AtIcon}}},
        {"another icon's release", {{v4(0x205, 2), P::None}, {v4(kContextMenu), P::AtIcon}}},
    };
    for (const Case& c : cases) {
        TrayMenuTrigger trigger;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(trigger.onEvent(trayEventOf(at(900, 740), c.steps[i].lParam)), c.steps[i].place)
                << c.what << ", step " << i;
    }
    // From a shell that gives no point, the keyboard's menu opens at the cursor.
    TrayMenuTrigger trigger;
    EXPECT_EQ(trigger.onEvent(trayEventOf(kTrayIconId, kKeySelect)), TrayMenuPlace::AtCursor);
}

TEST(TrayMessages, MessageArrivingWhileOneIsHandledIsDropped) {
    TrayMessageGuard guard;
    std::vector<std::string> handled;
    const bool first = guard.handle([&] {
        EXPECT_TRUE(guard.busy());
        handled.push_back("press");
        // Pending messages handled before the menu, a message during the menu.
        EXPECT_FALSE(guard.handle([&] { handled.push_back("release"); }));
        EXPECT_FALSE(guard.handle([&] { handled.push_back("move"); }));
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(guard.handle([&] { handled.push_back("later press"); }));
    EXPECT_EQ(handled, (std::vector<std::string>{"press", "later press"}));
}

TEST(TrayMessages, GuardIsClearedWhenAHandlerThrows) {
    TrayMessageGuard guard;
    EXPECT_THROW(guard.handle([] { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_FALSE(guard.busy());
    bool handled = false;
    EXPECT_TRUE(guard.handle([&] { handled = true; }));
    EXPECT_TRUE(handled);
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
        EXPECT_EQ(unitsThatFit(std::u16string_view(c.text), c.field), c.expected)
            << c.text.size() << " units into " << c.field;
    }
}

}  // namespace
}  // namespace vorlen
