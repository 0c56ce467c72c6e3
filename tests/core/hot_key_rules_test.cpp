#include "core/hot_key_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/watch_tick.h"
#include "fake_texts.h"

namespace vorlen {
namespace {

TEST(HotKeyRules, ModifierMapping) {
    struct Case {
        int32_t modFlag;
        std::optional<uint32_t> mods;
    };
    for (const Case& c : {Case{0, 2u}, Case{1, 4u}, Case{2, 6u}, Case{3, std::nullopt}, Case{-1, std::nullopt},
                          Case{INT32_MIN, std::nullopt}, Case{INT32_MAX, std::nullopt}})
        EXPECT_EQ(hotKeyModifiers(c.modFlag), c.mods) << c.modFlag;
}

TEST(HotKeyRules, WantedOnlyWhenOnAndInRange) {
    WiperSettings s;
    EXPECT_FALSE(wantedHotKey(kAllWipeHotKeyId, s));  // both off by default
    EXPECT_FALSE(wantedHotKey(kStepHotKeyId, s));
    s.HotKey = true;
    s.ModFlag = 2;
    s.DefKey = 'Z';
    s.HotKey2 = true;
    s.ModFlag2 = 1;
    EXPECT_EQ(wantedHotKey(kAllWipeHotKeyId, s), (HotKeyCombination{100, 6, 'Z'}));
    EXPECT_EQ(wantedHotKey(kStepHotKeyId, s), (HotKeyCombination{101, 4, 'W'}));
    EXPECT_FALSE(wantedHotKey(102, s));
    s.ModFlag = -1;  // a list with nothing selected
    s.ModFlag2 = 3;
    EXPECT_FALSE(wantedHotKey(kAllWipeHotKeyId, s));
    EXPECT_FALSE(wantedHotKey(kStepHotKeyId, s));
}

struct Pressed {
    WiperSettings s;
    WatchState state;
};

Pressed allWipeOn() {
    Pressed p;
    p.s.HotKey = true;
    p.s.HotKey2 = true;
    return p;
}

TEST(HotKeyRules, AllWipeOpensTheCoverOnceAndLatches) {
    Pressed p = allWipeOn();
    p.s.AllWipe = false;  // idle-time All Wipe plays no part
    p.state.idleTicks = 37;
    EXPECT_EQ(pressHotKey(kAllWipeHotKeyId, p.s, p.state), (HotKeyOutcome{true, false, false}));
    EXPECT_EQ(p.state.idleTicks, 120);
    EXPECT_TRUE(p.state.hotKeyLatch);
    EXPECT_GE(p.state.idleTicks, idleLimit(p.s.AllWipeTimer)) << "the cover counts as open";

    // Latched: neither hot key acts, and nothing changes.
    const WatchState before = p.state;
    EXPECT_EQ(pressHotKey(kAllWipeHotKeyId, p.s, p.state), HotKeyOutcome{});
    EXPECT_EQ(pressHotKey(kStepHotKeyId, p.s, p.state), HotKeyOutcome{});
    EXPECT_EQ(p.state.idleTicks, before.idleTicks);

    // Released, but the cover is still showing: no second one, only the latch.
    p.state.hotKeyLatch = false;
    EXPECT_EQ(pressHotKey(kAllWipeHotKeyId, p.s, p.state), HotKeyOutcome{});
    EXPECT_TRUE(p.state.hotKeyLatch);
    EXPECT_EQ(p.state.idleTicks, 120);
}

TEST(HotKeyRules, NoCoverWhenTheLimitIsNotAboveZero) {
    for (int32_t minutes : {0, -3, INT32_MAX, INT32_MIN}) {
        Pressed p = allWipeOn();
        p.s.AllWipeTimer = minutes;
        EXPECT_EQ(pressHotKey(kAllWipeHotKeyId, p.s, p.state), HotKeyOutcome{}) << minutes;
        EXPECT_TRUE(p.state.hotKeyLatch);
        EXPECT_EQ(p.state.idleTicks, 0);
    }
}

TEST(HotKeyRules, OpenStepsWhateverClickOpenSaysAndShowsAHiddenBlade) {
    for (bool hide : {false, true})
        for (bool clickOpen : {false, true}) {
            Pressed p = allWipeOn();
            p.s.HideWiper = hide;
            p.s.ClickOpen = clickOpen;
            EXPECT_EQ(pressHotKey(kStepHotKeyId, p.s, p.state), (HotKeyOutcome{false, hide, true}))
                << "HideWiper " << hide << " ClickOpen " << clickOpen;
            EXPECT_TRUE(p.state.hotKeyLatch);
            EXPECT_EQ(p.state.idleTicks, 0);
        }
}

TEST(HotKeyRules, SwitchedOffOrUnknownDoesNothing) {
    Pressed p;
    for (int32_t id : {kAllWipeHotKeyId, kStepHotKeyId, 1, 102}) {
        EXPECT_EQ(pressHotKey(id, p.s, p.state), HotKeyOutcome{}) << id;
        EXPECT_FALSE(p.state.hotKeyLatch);
    }
}

TEST(HotKeyRules, Names) {
    struct Case {
        HotKeyCombination c;
        std::string name;
    };
    const std::string code192 = FakeTexts::said(TEXT_KEY_CODE, "192"), code0 = FakeTexts::said(TEXT_KEY_CODE, "0");
    for (const Case& c :
         {Case{{100, 2, 'Q'}, "Ctrl+Q"}, Case{{100, 4, '7'}, "Shift+7"}, Case{{101, 6, 'W'}, "Ctrl+Shift+W"},
          Case{{101, 2, 0x70}, "Ctrl+F1"}, Case{{101, 2, 0x87}, "Ctrl+F24"}, Case{{101, 4, 0x63}, "Shift+Num 3"},
          Case{{101, 2, ' '}, "Ctrl+Space"}, Case{{101, 2, 0xC0}, "Ctrl+" + code192},
          Case{{101, 2, 0}, "Ctrl+" + code0}})
        EXPECT_EQ(hotKeyName(c.c, FakeTexts()), c.name);
}

TEST(HotKeyRules, RefusalReasonAndMessage) {
    const HotKeyCombination allWipe{100, 2, 'Q'}, open{101, 2, 'Q'}, other{101, 6, 'W'};
    EXPECT_EQ(refusalOf(open, {allWipe}), HotKeyRefusal::SameAsOtherHotKey);
    EXPECT_EQ(refusalOf(other, {allWipe}), HotKeyRefusal::TakenElsewhere);
    EXPECT_EQ(refusalOf(allWipe, {}), HotKeyRefusal::TakenElsewhere);

    // The sentences themselves, in both languages, are the resources' (tested with them).
    const FakeTexts texts;
    EXPECT_EQ(hotKeyRefusalMessage({}, texts), "");
    // Each sentence names the hot key by what it does.
    const auto said = [](TextId sentence, const std::string& name) { return FakeTexts::said(sentence, name); };
    EXPECT_EQ(hotKeyRefusalMessage({{allWipe, HotKeyRefusal::TakenElsewhere}}, texts),
              said(TEXT_ALL_WIPE_HOT_KEY_TAKEN_ELSEWHERE, "Ctrl+Q"));
    EXPECT_EQ(hotKeyRefusalMessage({{allWipe, HotKeyRefusal::TakenElsewhere},
                                    {open, HotKeyRefusal::SameAsOtherHotKey},
                                    {HotKeyCombination{101, 2, 0xC0}, HotKeyRefusal::TakenElsewhere},
                                    {HotKeyCombination{100, 6, 'W'}, HotKeyRefusal::SameAsOtherHotKey}},
                                   texts),
              said(TEXT_ALL_WIPE_HOT_KEY_TAKEN_ELSEWHERE, "Ctrl+Q") + "\n" +
                  said(TEXT_STEP_HOT_KEY_SAME_AS_OTHER, "Ctrl+Q") + "\n" +
                  said(TEXT_STEP_HOT_KEY_TAKEN_ELSEWHERE, "Ctrl+" + FakeTexts::said(TEXT_KEY_CODE, "192")) + "\n" +
                  said(TEXT_ALL_WIPE_HOT_KEY_SAME_AS_OTHER, "Ctrl+Shift+W"));
}

}  // namespace
}  // namespace vorlen
