#include "set_form_state.h"

#include <stdexcept>

namespace vorlen {

SetFormState::SetFormState() {
    enabled_.fill(true);
    ticked_[indexOf(SetFormControl::PosLeft)] = true;
    for (const auto& s : kSpinEdits) spins_.emplace_back(s.range, s.designValue);
}

void SetFormState::setItemIndex(SetFormControl list, int32_t index) {
    itemIndex_[listSlot(list)] = index >= 0 && index < 3 ? index : -1;
}

void SetFormState::click(SetFormControl box, bool storedNoTray) {
    putTicked(box, !ticked(box));
    checkBoxClicked(*this, box, storedNoTray);
}

SpinEditModel& SetFormState::spin_(SetFormControl spin) {
    for (size_t i = 0; i < spins_.size(); ++i)
        if (kSpinEdits[i].control == spin) return spins_[i];
    throw std::invalid_argument("not a spin edit");
}

const SpinEditModel& SetFormState::spin_(SetFormControl spin) const {
    return const_cast<SetFormState*>(this)->spin_(spin);
}

int SetFormState::listSlot(SetFormControl list) {
    if (list == SetFormControl::HotKeyFSet) return 0;
    if (list == SetFormControl::HotKeyFSet2) return 1;
    throw std::invalid_argument("not a drop-down list");
}

int SetFormState::editSlot(SetFormControl edit) {
    if (edit == SetFormControl::HotKeyKSet) return 0;
    if (edit == SetFormControl::HotKeyKSet2) return 1;
    throw std::invalid_argument("not a key edit");
}

}  // namespace vorlen
