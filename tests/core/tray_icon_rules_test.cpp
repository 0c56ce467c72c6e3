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

TEST(TrayMessages, LeftAndRightPressOnOurIconOpenTheMenu) {
    struct Case {
        uintptr_t wParam;
        intptr_t lParam;
        bool opens;
    };
    for (const Case& c : {Case{1, 0x201, true}, Case{1, 0x204, true},
                          // moves, releases, double clicks and the middle button
                          Case{1, 0x200, false}, Case{1, 0x202, false}, Case{1, 0x203, false}, Case{1, 0x205, false},
                          Case{1, 0x206, false}, Case{1, 0x207, false}, Case{1, 0x208, false}, Case{1, 0x209, false},
                          Case{1, 0, false}, Case{1, 0x10000 + 0x201, false},
                          // another icon's identifier
                          Case{0, 0x201, false}, Case{2, 0x204, false}, Case{0xFFFFFFFF, 0x201, false}}) {
        EXPECT_EQ(opensTrayMenu(c.wParam, c.lParam), c.opens) << c.wParam << " " << c.lParam;
    }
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
