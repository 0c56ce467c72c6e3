#pragma once
#include <array>
#include <vector>

#include "set_form.h"

namespace vorlen {

// The settings dialog without windows: every control's state, starting from
// the dialog's design (PosLeft ticked, every control enabled, the spin edits at
// their design values, both key edits "A", no list item selected, the panel in
// the button-face colour).
class SetFormState : public SetFormControls {
public:
    SetFormState();

    bool ticked(SetFormControl box) const override { return ticked_[indexOf(box)]; }
    void putTicked(SetFormControl box, bool on) override { ticked_[indexOf(box)] = on; }
    bool enabled(SetFormControl c) const override { return enabled_[indexOf(c)]; }
    void setEnabled(SetFormControl c, bool on) override { enabled_[indexOf(c)] = on; }
    int32_t spinValue(SetFormControl spin) const override { return spin_(spin).value(); }
    void setSpinValue(SetFormControl spin, int32_t value) override { spin_(spin).setValue(value); }
    int32_t itemIndex(SetFormControl list) const override { return itemIndex_[listSlot(list)]; }
    void setItemIndex(SetFormControl list, int32_t index) override;
    std::u16string keyText(SetFormControl edit) const override { return keyText_[editSlot(edit)]; }
    void setKeyText(SetFormControl edit, const std::u16string& text) override { keyText_[editSlot(edit)] = text; }
    int32_t panelColor() const override { return panelColor_; }
    void setPanelColor(int32_t color) override { panelColor_ = color; }
    void warnNoTray() override { ++warnings_; }

    // What the user does: a click toggles a box and runs its handler.
    void click(SetFormControl box, bool storedNoTray);
    SpinEditModel& spinEdit(SetFormControl spin) { return spin_(spin); }
    const SpinEditModel& spinEdit(SetFormControl spin) const { return spin_(spin); }
    int warnings() const { return warnings_; }

private:
    SpinEditModel& spin_(SetFormControl spin);
    const SpinEditModel& spin_(SetFormControl spin) const;
    static int listSlot(SetFormControl list);
    static int editSlot(SetFormControl edit);

    std::array<bool, kSetFormControlCount> ticked_{};
    std::array<bool, kSetFormControlCount> enabled_{};
    std::vector<SpinEditModel> spins_;
    std::array<int32_t, 2> itemIndex_{-1, -1};
    std::array<std::u16string, 2> keyText_{u"A", u"A"};
    int32_t panelColor_ = kButtonFaceColor;
    int warnings_ = 0;
};

}  // namespace vorlen
