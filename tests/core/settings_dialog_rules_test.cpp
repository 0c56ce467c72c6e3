#include "core/settings_dialog_rules.h"

#include <gtest/gtest.h>

#include "changed_settings.h"
#include "settings_dialog_model.h"

namespace vorlen {
namespace {

using C = SettingsControl;

// The groups of controls that a box governs.
const std::vector<C> kHideGroup{C::WaitTime, C::WaitUnit, C::WaitLabel};
const std::vector<C> kAllWipeGroup{C::AllWipeMinutes, C::AllWipeMinutesUnit};
const std::vector<C> kAllWipeHotKeyGroup{C::AllWipeHotKeyKey, C::AllWipeHotKeyModifiers, C::AllWipeHotKeyPlus};
const std::vector<C> kStepHotKeyGroup{C::StepHotKeyKey, C::StepHotKeyModifiers, C::StepHotKeyPlus};
const std::vector<C> kStepGroup{C::StepCells, C::StepPixels, C::StepCellsLabel, C::StepCellsUnit, C::StepPixelsUnit};

// All of a group enabled (1), all disabled (0), or mixed (-1).
int groupState(const SettingsDialogModel& f, const std::vector<C>& group) {
    int on = 0;
    for (C c : group) on += f.enabled(c);
    return on == static_cast<int>(group.size()) ? 1 : on == 0 ? 0 : -1;
}

// Every control that no box governs is enabled, and each group is enabled
// exactly as its boxes say.
::testing::AssertionResult ruleHolds(const SettingsDialogModel& f) {
    std::vector<C> governed;
    struct Group {
        const std::vector<C>* members;
        bool on;
        const char* name;
    } groups[] = {
        {&kHideGroup, f.ticked(C::HideBlade), "hide blade"},
        {&kAllWipeGroup, f.ticked(C::AllWipeWhenIdle), "All Wipe when idle"},
        {&kAllWipeHotKeyGroup, f.ticked(C::AllWipeHotKey), "All-Wipe hot key"},
        {&kStepHotKeyGroup, f.ticked(C::StepHotKey), "step hot key"},
        {&kStepGroup, f.ticked(C::RightClickSteps) || f.ticked(C::StepHotKey), "steps"},
    };
    for (const auto& g : groups) {
        if (groupState(f, *g.members) != (g.on ? 1 : 0))
            return ::testing::AssertionFailure() << g.name << " group is not " << (g.on ? "enabled" : "disabled");
        governed.insert(governed.end(), g.members->begin(), g.members->end());
    }
    for (int i = 0; i < kSettingsControlCount; ++i) {
        C c = static_cast<C>(i);
        if (std::find(governed.begin(), governed.end(), c) == governed.end() && !f.enabled(c))
            return ::testing::AssertionFailure() << "control " << i << " is disabled";
    }
    return ::testing::AssertionSuccess();
}

TEST(SettingsDialogRules, FillShowsEveryFieldAndReadBackReturnsIt) {
    const WiperSettings s = settingsWithEveryValueChanged();
    SettingsDialogModel f;
    fillSettingsDialog(f, s);
    EXPECT_FALSE(f.ticked(C::EdgeLeft));
    EXPECT_TRUE(f.ticked(C::EdgeRight));
    EXPECT_FALSE(f.ticked(C::EdgeTop));
    EXPECT_TRUE(f.ticked(C::EdgeBottom));
    EXPECT_EQ(f.spinEdit(C::Offset).text(), "42");
    EXPECT_TRUE(f.ticked(C::RightClickSteps));
    EXPECT_TRUE(f.ticked(C::NoTrayIcon));
    EXPECT_EQ(f.spinEdit(C::StepCells).text(), "17");
    EXPECT_EQ(f.spinEdit(C::StepPixels).text(), "-33");
    EXPECT_EQ(f.spinEdit(C::BladeWidth).text(), "11");
    EXPECT_EQ(f.panelColor(), 0x00123456);
    EXPECT_TRUE(f.ticked(C::HideBlade));
    EXPECT_EQ(f.spinEdit(C::WaitTime).text(), "1500");
    EXPECT_TRUE(f.ticked(C::AllWipeWhenIdle));
    EXPECT_EQ(f.spinEdit(C::AllWipeMinutes).text(), "7");
    EXPECT_TRUE(f.ticked(C::AllWipeHotKey));
    EXPECT_EQ(f.selectedItem(C::AllWipeHotKeyModifiers), 2);
    EXPECT_EQ(f.keyText(C::AllWipeHotKeyKey), u"Z");
    EXPECT_TRUE(f.ticked(C::StepHotKey));
    EXPECT_EQ(f.selectedItem(C::StepHotKeyModifiers), 1);
    EXPECT_EQ(f.keyText(C::StepHotKeyKey), u"5");
    EXPECT_EQ(f.warnings(), 0) << "the fill never warns";
    EXPECT_TRUE(ruleHolds(f));

    // Read back over settings that differ in every field: all that the dialog
    // shows return; Pos, the language and the excluded programs stay.
    WiperSettings back;
    back.Pos = RightEdge;
    readSettingsDialog(f, back);
    WiperSettings expected = s;
    expected.Pos = RightEdge;
    expected.Language = back.Language;
    expected.ExcludedPrograms = back.ExcludedPrograms;
    EXPECT_EQ(back, expected);
}

TEST(SettingsDialogRules, StoredValuesOutsideTheControlsComeBackAsTheControlsShowThem) {
    struct Case {
        const char* name;
        void (*change)(WiperSettings&);
        void (*expect)(const SettingsDialogModel&, const WiperSettings&);
    } cases[] = {
        {"WPos 17 shows the left box only and stores 1", [](WiperSettings& s) { s.WPos = 17; },
         [](const SettingsDialogModel& f, const WiperSettings& b) {
             EXPECT_TRUE(f.ticked(C::EdgeLeft));
             EXPECT_FALSE(f.ticked(C::EdgeRight) || f.ticked(C::EdgeTop) || f.ticked(C::EdgeBottom));
             EXPECT_EQ(b.WPos, 1);
         }},
        {"WPos 2 unticks the left box it starts with", [](WiperSettings& s) { s.WPos = 2; },
         [](const SettingsDialogModel& f, const WiperSettings& b) {
             EXPECT_FALSE(f.ticked(C::EdgeLeft));
             EXPECT_EQ(b.WPos, 2);
         }},
        {"WPos 0 ticks nothing", [](WiperSettings& s) { s.WPos = 0; },
         [](const SettingsDialogModel&, const WiperSettings& b) { EXPECT_EQ(b.WPos, 0); }},
        {"WaitTimer 5000 shows and stores 3000", [](WiperSettings& s) { s.WaitTimer = 5000; },
         [](const SettingsDialogModel& f, const WiperSettings& b) {
             EXPECT_EQ(f.spinEdit(C::WaitTime).text(), "3000");
             EXPECT_EQ(b.WaitTimer, 3000);
         }},
        {"Offset -5 becomes 0", [](WiperSettings& s) { s.Offset = -5; },
         [](const SettingsDialogModel&, const WiperSettings& b) { EXPECT_EQ(b.Offset, 0); }},
        {"WipeWidth 0 becomes 1, BladeWidth 99 becomes 20",
         [](WiperSettings& s) { s.WipeWidth = 0, s.BladeWidth = 99; },
         [](const SettingsDialogModel&, const WiperSettings& b) {
             EXPECT_EQ(b.WipeWidth, 1);
             EXPECT_EQ(b.BladeWidth, 20);
         }},
        {"ModFlag 3 shows no selection and stores -1", [](WiperSettings& s) { s.ModFlag = 3, s.ModFlag2 = -7; },
         [](const SettingsDialogModel& f, const WiperSettings& b) {
             EXPECT_EQ(f.selectedItem(C::AllWipeHotKeyModifiers), -1);
             EXPECT_EQ(b.ModFlag, -1);
             EXPECT_EQ(b.ModFlag2, -1);
         }},
        {"DefKey 0 shows an empty edit and stays 0", [](WiperSettings& s) { s.DefKey = 0; },
         [](const SettingsDialogModel& f, const WiperSettings& b) {
             EXPECT_EQ(f.keyText(C::AllWipeHotKeyKey), u"");
             EXPECT_EQ(b.DefKey, 0);
         }},
        {"a system colour comes back as it was", [](WiperSettings& s) { s.BladeColor = kButtonFaceColor; },
         [](const SettingsDialogModel&, const WiperSettings& b) { EXPECT_EQ(b.BladeColor, kButtonFaceColor); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiperSettings s;
        c.change(s);
        SettingsDialogModel f;
        fillSettingsDialog(f, s);
        WiperSettings back = s;
        readSettingsDialog(f, back);
        c.expect(f, back);
    }
}

// Enter in a field accepts the dialog while the text is still as typed: the
// read-back holds each number to its spin edit's limits.
TEST(SettingsDialogRules, TypedNumbersBeyondTheLimitsAreReadBackAsTheLimits) {
    struct Case {
        C spin;
        const char* typed;
        int32_t WiperSettings::*setting;
        int32_t stored;
    } cases[] = {
        {C::Offset, "99999", &WiperSettings::Offset, 99},
        {C::AllWipeMinutes, "0", &WiperSettings::AllWipeTimer, 1},
        {C::AllWipeMinutes, "50", &WiperSettings::AllWipeTimer, 10},
        {C::BladeWidth, "0", &WiperSettings::BladeWidth, 1},
        {C::BladeWidth, "99", &WiperSettings::BladeWidth, 20},
        {C::WaitTime, "-1", &WiperSettings::WaitTimer, 0},
        {C::WaitTime, "3001", &WiperSettings::WaitTimer, 3000},
        {C::StepCells, "0", &WiperSettings::WipeWidth, 1},
        {C::StepPixels, "-101", &WiperSettings::WidthAdj, -100},
        {C::StepPixels, "2147483647", &WiperSettings::WidthAdj, 100},
        // Within the limits, and no number at all (its minValue), as they are.
        {C::WaitTime, "750", &WiperSettings::WaitTimer, 750},
        {C::Offset, "-", &WiperSettings::Offset, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsDialogModel f;
        WiperSettings s;
        fillSettingsDialog(f, s);
        SpinEditModel& spin = f.spinEdit(c.spin);
        while (!spin.text().empty()) spin.type('\b');
        for (const char* p = c.typed; *p; ++p) spin.type(*p);
        ASSERT_EQ(spin.text(), c.typed) << "typed as it is, the field not left";
        readSettingsDialog(f, s);
        EXPECT_EQ(s.*c.setting, c.stored);
    }
}

TEST(SettingsDialogRules, KeyEditsStoreTheCodeOfTheFirstCharacter) {
    struct Case {
        std::u16string text;
        uint8_t stored;
    } cases[] = {
        {u"QW", 81},
        {u"7", 55},
        {u"q", 'Q'},
        // A full-width letter, as an input method gives it, is the key of its capital.
        {u"\uFF21", 'A'},
        {u"\uFF51", 'Q'},
        // No key to read: the stored key stays. A sign's code would name
        // another key than it shows ("!" Page Up).
        {u"", 'W'},
        {u"\u30A2", 'W'},
        {u"\u00C4", 'W'},
        {u"!", 'W'},
    };
    for (const auto& c : cases) {
        SettingsDialogModel f;
        WiperSettings s;
        fillSettingsDialog(f, s);
        f.setKeyText(C::StepHotKeyKey, c.text);
        readSettingsDialog(f, s);
        EXPECT_EQ(s.DefKey2, c.stored) << c.text.size();
        EXPECT_EQ(s.DefKey, 'Q');
    }
}

TEST(SettingsDialogRules, DisabledControlsAreReadLikeEnabledOnes) {
    SettingsDialogModel f;
    WiperSettings s;
    fillSettingsDialog(f, s);
    f.click(C::AllWipeHotKey, s.NoTray);
    f.setKeyText(C::AllWipeHotKeyKey, u"K");
    f.selectItem(C::AllWipeHotKeyModifiers, 1);
    f.click(C::AllWipeHotKey, s.NoTray);
    ASSERT_FALSE(f.enabled(C::AllWipeHotKeyKey));
    readSettingsDialog(f, s);
    EXPECT_FALSE(s.HotKey);
    EXPECT_EQ(s.DefKey, 'K');
    EXPECT_EQ(s.ModFlag, 1);
}

TEST(SettingsDialogRules, EnablingRulesFollowTheTicks) {
    using G = std::vector<C>;
    struct Case {
        const char* name;
        std::vector<C> clicks;  // after a fill with the defaults (every box off)
        const G* group;
        int expected;  // 1 enabled, 0 disabled
    } cases[] = {
        {"defaults: steps off", {}, &kStepGroup, 0},
        {"right click on: steps on", {C::RightClickSteps}, &kStepGroup, 1},
        {"step hot key on: steps on", {C::StepHotKey}, &kStepGroup, 1},
        {"step hot key on and off: steps off", {C::StepHotKey, C::StepHotKey}, &kStepGroup, 0},
        {"both on, right click off: steps stay",
         {C::RightClickSteps, C::StepHotKey, C::RightClickSteps},
         &kStepGroup,
         1},
        {"both on, hot key off: steps stay", {C::RightClickSteps, C::StepHotKey, C::StepHotKey}, &kStepGroup, 1},
        {"both on, both off: steps off",
         {C::RightClickSteps, C::StepHotKey, C::RightClickSteps, C::StepHotKey},
         &kStepGroup,
         0},
        {"hot key on, right click on and off: steps stay",
         {C::StepHotKey, C::RightClickSteps, C::RightClickSteps},
         &kStepGroup,
         1},
        {"step hot key on: its own controls on", {C::StepHotKey}, &kStepHotKeyGroup, 1},
        {"right click on: the hot key's controls stay off", {C::RightClickSteps}, &kStepHotKeyGroup, 0},
        {"hide on", {C::HideBlade}, &kHideGroup, 1},
        {"hide on and off", {C::HideBlade, C::HideBlade}, &kHideGroup, 0},
        {"All Wipe on", {C::AllWipeWhenIdle}, &kAllWipeGroup, 1},
        {"All-Wipe hot key on", {C::AllWipeHotKey}, &kAllWipeHotKeyGroup, 1},
        {"All-Wipe hot key on and off", {C::AllWipeHotKey, C::AllWipeHotKey}, &kAllWipeHotKeyGroup, 0},
        {"edge boxes govern nothing", {C::EdgeLeft, C::EdgeTop}, &kStepGroup, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDialogModel f;
        fillSettingsDialog(f, WiperSettings{});
        for (C box : c.clicks) f.click(box, false);
        EXPECT_EQ(groupState(f, *c.group), c.expected);
        EXPECT_TRUE(ruleHolds(f));
    }
}

// The five settings that govern controls, as bits of a number 0..31.
WiperSettings governing(int bits) {
    WiperSettings s;
    s.HideWiper = bits & 1;
    s.AllWipe = bits & 2;
    s.HotKey = bits & 4;
    s.HotKey2 = bits & 8;
    s.ClickOpen = bits & 16;
    return s;
}

TEST(SettingsDialogRules, AfterTheFillTheRuleHoldsWhateverTheDialogWasLeftIn) {
    const C boxes[] = {C::HideBlade,  C::AllWipeWhenIdle, C::AllWipeHotKey,
                       C::StepHotKey, C::RightClickSteps, C::NoTrayIcon};
    for (int now = 0; now < 32; ++now) {
        // The first opening, from the state it starts in, with all enabled.
        {
            SettingsDialogModel f;
            fillSettingsDialog(f, governing(now));
            EXPECT_TRUE(ruleHolds(f)) << "first opening, settings " << now;
        }
        // Every earlier run, left with the user's clicks after its own fill.
        for (int before = 0; before < 32; ++before) {
            for (int clicks = 0; clicks < 64; clicks += 21) {
                SettingsDialogModel f;
                fillSettingsDialog(f, governing(before));
                for (int i = 0; i < 6; ++i)
                    if (clicks & (1 << i)) f.click(boxes[i], false);
                const int warned = f.warnings();
                fillSettingsDialog(f, governing(now));
                EXPECT_TRUE(ruleHolds(f)) << "settings " << now << " after " << before << "/" << clicks;
                EXPECT_EQ(f.warnings(), warned);
            }
        }
    }
}

TEST(SettingsDialogRules, TickingNoTrayIconWarnsOnlyWhileTheStoredSettingIsOff) {
    struct Case {
        bool stored;
        std::vector<bool> ticks;  // the states the user clicks the box into
        int warnings;
    } cases[] = {
        {false, {true, false, true}, 2},
        {false, {true}, 1},
        {true, {false, true, false, true}, 0},
    };
    for (const auto& c : cases) {
        WiperSettings s;
        s.NoTray = c.stored;
        SettingsDialogModel f;
        fillSettingsDialog(f, s);
        ASSERT_EQ(f.ticked(C::NoTrayIcon), c.stored);
        for (bool t : c.ticks) {
            ASSERT_NE(f.ticked(C::NoTrayIcon), t);
            f.click(C::NoTrayIcon, s.NoTray);
        }
        EXPECT_EQ(f.warnings(), c.warnings);
        EXPECT_TRUE(ruleHolds(f)) << "the warning changes no control";
    }
}

TEST(SettingsDialogRules, SettingABoxToItsOwnStateRunsNoRule) {
    SettingsDialogModel f;
    fillSettingsDialog(f, WiperSettings{});
    // A rule would enable the group from the box; a box set to its own
    // state must leave the group as the fill left it.
    f.setEnabled(C::WaitTime, true);
    setTicked(f, C::HideBlade, false, false);
    EXPECT_TRUE(f.enabled(C::WaitTime));
    setTicked(f, C::NoTrayIcon, false, false);
    setTicked(f, C::NoTrayIcon, true, false);
    setTicked(f, C::NoTrayIcon, true, false);
    EXPECT_EQ(f.warnings(), 1);
}

}  // namespace
}  // namespace vorlen
