#include "set_form.h"

#include <stdexcept>

namespace vorlen {

namespace {

using C = SetFormControl;

// The step controls are always set together, in this order.
constexpr C kStepControls[5] = {C::WipeWidth, C::WidthAdj, C::WipeWlabel1, C::WipeWlabel2, C::WipeWlabel3};

void enableAll(SetFormControls& form, std::initializer_list<C> controls, bool on) {
    for (C c : controls) form.setEnabled(c, on);
}

void setSteps(SetFormControls& form, bool on) {
    for (C c : kStepControls) form.setEnabled(c, on);
}

// The step controls serve both the right click and the open hot key: ticking
// either box enables them, and they go off only when both boxes are off.
void stepRule(SetFormControls& form, C own, C other) {
    if (form.ticked(own))
        setSteps(form, true);
    else if (!form.ticked(other))
        setSteps(form, false);
}

}  // namespace

const SpinEditSpec kSpinEdits[6] = {
    {C::BladeWidth, {1, 20, 1, 2}, 6},
    {C::Offset, {0, 99, 1, 0}, 0},
    {C::WaitTime, {0, 3000, 500, 0}, 500},
    {C::WipeWidth, {1, 20, 1, 1}, 1},
    {C::WidthAdj, {-100, 100, 1, 0}, 0},
    {C::AllWipeTime, {1, 10, 1, 0}, 5},
};

const SpinEditSpec& spinEditSpec(SetFormControl spin) {
    for (const auto& s : kSpinEdits)
        if (s.control == spin) return s;
    throw std::invalid_argument("not a spin edit");
}

bool isCheckBox(SetFormControl c) {
    switch (c) {
    case C::PosLeft: case C::PosRight: case C::PosUpper: case C::PosBottom:
    case C::HideWiper: case C::ClickWipe: case C::SetHotKey2: case C::SetHotKey:
    case C::AllWipe: case C::NoTray:
        return true;
    default:
        return false;
    }
}

void HideWiperClick(SetFormControls& form) {
    enableAll(form, {C::WaitTime, C::WT_Label, C::WT_Label2}, form.ticked(C::HideWiper));
}

void AllWipeClick(SetFormControls& form) {
    enableAll(form, {C::AllWipeTime, C::AllWipeLabel}, form.ticked(C::AllWipe));
}

void SetHotKeyClick(SetFormControls& form) {
    enableAll(form, {C::HotKeyKSet, C::HotKeyFSet, C::HotKeyLabel}, form.ticked(C::SetHotKey));
}

void SetHotKey2Click(SetFormControls& form) {
    enableAll(form, {C::HotKeyKSet2, C::HotKeyFSet2, C::HotKeyLabel2}, form.ticked(C::SetHotKey2));
    stepRule(form, C::SetHotKey2, C::ClickWipe);
}

void ClickWipeClick(SetFormControls& form) { stepRule(form, C::ClickWipe, C::SetHotKey2); }

void NoTrayClick(SetFormControls& form, bool storedNoTray) {
    if (noTrayWarns(storedNoTray, form.ticked(C::NoTray))) form.warnNoTray();
}

void checkBoxClicked(SetFormControls& form, SetFormControl box, bool storedNoTray) {
    switch (box) {
    case C::HideWiper: HideWiperClick(form); break;
    case C::AllWipe: AllWipeClick(form); break;
    case C::SetHotKey: SetHotKeyClick(form); break;
    case C::SetHotKey2: SetHotKey2Click(form); break;
    case C::ClickWipe: ClickWipeClick(form); break;
    case C::NoTray: NoTrayClick(form, storedNoTray); break;
    default: break;
    }
}

void setTicked(SetFormControls& form, SetFormControl box, bool ticked, bool storedNoTray) {
    if (form.ticked(box) == ticked) return;
    form.putTicked(box, ticked);
    checkBoxClicked(form, box, storedNoTray);
}

std::u16string keyTextFor(uint8_t code) {
    if (code == 0) return {};
    return std::u16string(1, static_cast<char16_t>(code));
}

std::optional<uint8_t> keyFromText(std::u16string_view text) {
    if (text.empty() || text[0] > 0xFF) return std::nullopt;
    return static_cast<uint8_t>(text[0]);
}

void fillSetForm(SetFormControls& form, const WiperSettings& s) {
    // A box that changes here runs its handler at once, which enables what a
    // setting that is on governs; the explicit steps below only ever disable.
    auto tick = [&](C box, bool on) { setTicked(form, box, on, s.NoTray); };
    for (int i = 0; i < 4; ++i) tick(kEdgeBoxes[i], (s.WPos & kEdgeBit[i]) != 0);
    form.setSpinValue(C::Offset, s.Offset);
    tick(C::ClickWipe, s.ClickOpen);
    tick(C::NoTray, s.NoTray);
    form.setSpinValue(C::WipeWidth, s.WipeWidth);
    form.setSpinValue(C::WidthAdj, s.WidthAdj);
    form.setSpinValue(C::BladeWidth, s.BladeWidth);
    form.setPanelColor(s.BladeColor);
    tick(C::HideWiper, s.HideWiper);
    form.setSpinValue(C::WaitTime, s.WaitTimer);
    if (!s.HideWiper) enableAll(form, {C::WaitTime, C::WT_Label, C::WT_Label2}, false);
    tick(C::SetHotKey, s.HotKey);
    form.setItemIndex(C::HotKeyFSet, s.ModFlag);
    form.setKeyText(C::HotKeyKSet, keyTextFor(s.DefKey));
    tick(C::SetHotKey2, s.HotKey2);
    form.setItemIndex(C::HotKeyFSet2, s.ModFlag2);
    form.setKeyText(C::HotKeyKSet2, keyTextFor(s.DefKey2));
    if (!s.ClickOpen && !s.HotKey2) setSteps(form, false);
    tick(C::AllWipe, s.AllWipe);
    form.setSpinValue(C::AllWipeTime, s.AllWipeTimer);
    if (!s.AllWipe) enableAll(form, {C::AllWipeTime, C::AllWipeLabel}, false);
    if (!s.HotKey) enableAll(form, {C::HotKeyKSet, C::HotKeyFSet, C::HotKeyLabel}, false);
    if (!s.HotKey2) enableAll(form, {C::HotKeyKSet2, C::HotKeyFSet2, C::HotKeyLabel2}, false);
}

void readSetForm(const SetFormControls& form, WiperSettings& s) {
    // Disabled controls are read like enabled ones.
    s.WPos = 0;
    for (int i = 0; i < 4; ++i)
        if (form.ticked(kEdgeBoxes[i])) s.WPos += kEdgeBit[i];
    s.Offset = form.spinValue(C::Offset);
    s.ClickOpen = form.ticked(C::ClickWipe);
    s.WipeWidth = form.spinValue(C::WipeWidth);
    s.WidthAdj = form.spinValue(C::WidthAdj);
    s.BladeWidth = form.spinValue(C::BladeWidth);
    s.BladeColor = form.panelColor();
    s.HideWiper = form.ticked(C::HideWiper);
    s.WaitTimer = form.spinValue(C::WaitTime);
    s.NoTray = form.ticked(C::NoTray);
    s.AllWipe = form.ticked(C::AllWipe);
    s.AllWipeTimer = form.spinValue(C::AllWipeTime);
    s.HotKey = form.ticked(C::SetHotKey);
    s.ModFlag = form.itemIndex(C::HotKeyFSet);
    s.DefKey = keyFromText(form.keyText(C::HotKeyKSet)).value_or(s.DefKey);
    s.HotKey2 = form.ticked(C::SetHotKey2);
    s.ModFlag2 = form.itemIndex(C::HotKeyFSet2);
    s.DefKey2 = keyFromText(form.keyText(C::HotKeyKSet2)).value_or(s.DefKey2);
}

}  // namespace vorlen
