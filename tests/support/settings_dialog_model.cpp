#include "settings_dialog_model.h"

#include <stdexcept>

namespace vorlen {

using C = SettingsControl;

SettingsDialogModel::SettingsDialogModel() {
    enabled_.fill(true);
    ticked_[indexOf(C::EdgeLeft)] = true;
    for (const auto& s : kSpinEdits) spins_.emplace_back(s.range, s.startValue);
}

void SettingsDialogModel::selectItem(SettingsControl list, int32_t index) {
    selectedItem_[listSlot(list)] = index >= 0 && index < 3 ? index : -1;
}

void SettingsDialogModel::click(SettingsControl box, bool storedNoTray) {
    putTicked(box, !ticked(box));
    checkBoxClicked(*this, box, storedNoTray);
}

SpinEditModel& SettingsDialogModel::spinEdit(SettingsControl spin) {
    for (size_t i = 0; i < spins_.size(); ++i)
        if (kSpinEdits[i].control == spin) return spins_[i];
    throw std::invalid_argument("not a spin edit");
}

const SpinEditModel& SettingsDialogModel::spinEdit(SettingsControl spin) const {
    return const_cast<SettingsDialogModel*>(this)->spinEdit(spin);
}

int SettingsDialogModel::listSlot(SettingsControl list) {
    if (list == C::AllWipeHotKeyModifiers) return 0;
    if (list == C::StepHotKeyModifiers) return 1;
    throw std::invalid_argument("not a drop-down list");
}

int SettingsDialogModel::editSlot(SettingsControl edit) {
    if (edit == C::AllWipeHotKeyKey) return 0;
    if (edit == C::StepHotKeyKey) return 1;
    throw std::invalid_argument("not a key edit");
}

}  // namespace vorlen
