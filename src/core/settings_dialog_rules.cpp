#include "core/settings_dialog_rules.h"

#include <stdexcept>

namespace vorlen {

namespace {

using C = SettingsControl;

// The step controls are always set together, in this order.
constexpr C kStepControls[5] = {C::StepCells, C::StepPixels, C::StepCellsLabel, C::StepCellsUnit, C::StepPixelsUnit};

void enableAll(SettingsDialogControls& dialog, std::initializer_list<C> controls, bool on) {
    for (C c : controls) dialog.setEnabled(c, on);
}

void setSteps(SettingsDialogControls& dialog, bool on) {
    for (C c : kStepControls) dialog.setEnabled(c, on);
}

// The step controls serve both the right click and the step hot key: ticking
// either box enables them, and they go off only when both boxes are off.
void stepRule(SettingsDialogControls& dialog, C own, C other) {
    if (dialog.ticked(own))
        setSteps(dialog, true);
    else if (!dialog.ticked(other))
        setSteps(dialog, false);
}

// A spin edit takes the limits of the setting it shows.
constexpr SettingsSpinEdit spinEditOf(C control, int32_t WiperSettings::*setting, int32_t startValue) {
    return {control, setting, rangeOf(setting), startValue};
}

}  // namespace

constinit const SettingsSpinEdit kSpinEdits[6] = {
    spinEditOf(C::BladeWidth, &WiperSettings::BladeWidth, 6),
    spinEditOf(C::Offset, &WiperSettings::Offset, 0),
    spinEditOf(C::WaitTime, &WiperSettings::WaitTimer, 500),
    spinEditOf(C::StepCells, &WiperSettings::WipeWidth, 1),
    spinEditOf(C::StepPixels, &WiperSettings::WidthAdj, 0),
    spinEditOf(C::AllWipeMinutes, &WiperSettings::AllWipeTimer, 5),
};

const SettingsSpinEdit& settingsSpinEdit(SettingsControl spin) {
    for (const auto& s : kSpinEdits)
        if (s.control == spin) return s;
    throw std::invalid_argument("not a spin edit");
}

bool isCheckBox(SettingsControl c) {
    switch (c) {
    case C::EdgeLeft:
    case C::EdgeRight:
    case C::EdgeTop:
    case C::EdgeBottom:
    case C::HideBlade:
    case C::RightClickSteps:
    case C::StepHotKey:
    case C::AllWipeHotKey:
    case C::AllWipeWhenIdle:
    case C::NoTrayIcon: return true;
    default: return false;
    }
}

void enableWaitTime(SettingsDialogControls& dialog) {
    enableAll(dialog, {C::WaitTime, C::WaitUnit, C::WaitLabel}, dialog.ticked(C::HideBlade));
}

void enableAllWipeMinutes(SettingsDialogControls& dialog) {
    enableAll(dialog, {C::AllWipeMinutes, C::AllWipeMinutesUnit}, dialog.ticked(C::AllWipeWhenIdle));
}

void enableAllWipeHotKey(SettingsDialogControls& dialog) {
    enableAll(dialog, {C::AllWipeHotKeyKey, C::AllWipeHotKeyModifiers, C::AllWipeHotKeyPlus},
              dialog.ticked(C::AllWipeHotKey));
}

void enableStepHotKey(SettingsDialogControls& dialog) {
    enableAll(dialog, {C::StepHotKeyKey, C::StepHotKeyModifiers, C::StepHotKeyPlus}, dialog.ticked(C::StepHotKey));
    stepRule(dialog, C::StepHotKey, C::RightClickSteps);
}

void enableStepsForRightClick(SettingsDialogControls& dialog) { stepRule(dialog, C::RightClickSteps, C::StepHotKey); }

void warnOfTrayIconLoss(SettingsDialogControls& dialog, bool storedNoTray) {
    if (noTrayWarns(storedNoTray, dialog.ticked(C::NoTrayIcon))) dialog.warnNoTray();
}

void checkBoxClicked(SettingsDialogControls& dialog, SettingsControl box, bool storedNoTray) {
    switch (box) {
    case C::HideBlade: enableWaitTime(dialog); break;
    case C::AllWipeWhenIdle: enableAllWipeMinutes(dialog); break;
    case C::AllWipeHotKey: enableAllWipeHotKey(dialog); break;
    case C::StepHotKey: enableStepHotKey(dialog); break;
    case C::RightClickSteps: enableStepsForRightClick(dialog); break;
    case C::NoTrayIcon: warnOfTrayIconLoss(dialog, storedNoTray); break;
    default: break;
    }
}

void setTicked(SettingsDialogControls& dialog, SettingsControl box, bool ticked, bool storedNoTray) {
    if (dialog.ticked(box) == ticked) return;
    dialog.putTicked(box, ticked);
    checkBoxClicked(dialog, box, storedNoTray);
}

void fillSettingsDialog(SettingsDialogControls& dialog, const WiperSettings& s) {
    // A box that changes here runs its rule at once, which enables what a
    // setting that is on governs; the explicit steps below only ever disable.
    auto tick = [&](C box, bool on) { setTicked(dialog, box, on, s.NoTray); };
    for (int i = 0; i < 4; ++i) tick(kEdgeBoxes[i], (s.WPos & kEdgeBit[i]) != 0);
    dialog.setSpinValue(C::Offset, s.Offset);
    tick(C::RightClickSteps, s.ClickOpen);
    tick(C::NoTrayIcon, s.NoTray);
    dialog.setSpinValue(C::StepCells, s.WipeWidth);
    dialog.setSpinValue(C::StepPixels, s.WidthAdj);
    dialog.setSpinValue(C::BladeWidth, s.BladeWidth);
    dialog.setPanelColor(s.BladeColor);
    tick(C::HideBlade, s.HideWiper);
    dialog.setSpinValue(C::WaitTime, s.WaitTimer);
    if (!s.HideWiper) enableAll(dialog, {C::WaitTime, C::WaitUnit, C::WaitLabel}, false);
    tick(C::AllWipeHotKey, s.HotKey);
    dialog.selectItem(C::AllWipeHotKeyModifiers, s.ModFlag);
    dialog.setKeyText(C::AllWipeHotKeyKey, keyTextFor(s.DefKey));
    tick(C::StepHotKey, s.HotKey2);
    dialog.selectItem(C::StepHotKeyModifiers, s.ModFlag2);
    dialog.setKeyText(C::StepHotKeyKey, keyTextFor(s.DefKey2));
    if (!s.ClickOpen && !s.HotKey2) setSteps(dialog, false);
    tick(C::AllWipeWhenIdle, s.AllWipe);
    dialog.setSpinValue(C::AllWipeMinutes, s.AllWipeTimer);
    if (!s.AllWipe) enableAll(dialog, {C::AllWipeMinutes, C::AllWipeMinutesUnit}, false);
    if (!s.HotKey) enableAll(dialog, {C::AllWipeHotKeyKey, C::AllWipeHotKeyModifiers, C::AllWipeHotKeyPlus}, false);
    if (!s.HotKey2) enableAll(dialog, {C::StepHotKeyKey, C::StepHotKeyModifiers, C::StepHotKeyPlus}, false);
}

void readSettingsDialog(const SettingsDialogControls& dialog, WiperSettings& s) {
    // Disabled controls are read like enabled ones.
    s.WPos = 0;
    for (int i = 0; i < 4; ++i)
        if (dialog.ticked(kEdgeBoxes[i])) s.WPos += kEdgeBit[i];
    for (const SettingsSpinEdit& spin : kSpinEdits)
        s.*spin.setting = clampSpin(spin.range, dialog.spinValue(spin.control));
    s.ClickOpen = dialog.ticked(C::RightClickSteps);
    s.BladeColor = dialog.panelColor();
    s.HideWiper = dialog.ticked(C::HideBlade);
    s.NoTray = dialog.ticked(C::NoTrayIcon);
    s.AllWipe = dialog.ticked(C::AllWipeWhenIdle);
    s.HotKey = dialog.ticked(C::AllWipeHotKey);
    s.ModFlag = dialog.selectedItem(C::AllWipeHotKeyModifiers);
    s.DefKey = keyFromText(dialog.keyText(C::AllWipeHotKeyKey)).value_or(s.DefKey);
    s.HotKey2 = dialog.ticked(C::StepHotKey);
    s.ModFlag2 = dialog.selectedItem(C::StepHotKeyModifiers);
    s.DefKey2 = keyFromText(dialog.keyText(C::StepHotKeyKey)).value_or(s.DefKey2);
}

}  // namespace vorlen
