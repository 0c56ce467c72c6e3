#pragma once
#include <array>
#include <vector>

#include "core/settings_dialog_rules.h"
#include "spin_edit_model.h"

namespace vorlen {

// The settings dialog without windows: every control's state, starting from
// the state the dialog starts in (the left edge box ticked, every control
// enabled, the spin edits at their start values, both key edits "A", no list
// item selected, the panel in the button-face colour).
class SettingsDialogModel : public SettingsDialogControls {
public:
    SettingsDialogModel();

    bool ticked(SettingsControl box) const override { return ticked_[indexOf(box)]; }
    void putTicked(SettingsControl box, bool on) override { ticked_[indexOf(box)] = on; }
    bool enabled(SettingsControl c) const override { return enabled_[indexOf(c)]; }
    void setEnabled(SettingsControl c, bool on) override { enabled_[indexOf(c)] = on; }
    int32_t spinValue(SettingsControl spin) const override { return spinEdit(spin).value(); }
    void setSpinValue(SettingsControl spin, int32_t value) override { spinEdit(spin).setValue(value); }
    int32_t selectedItem(SettingsControl list) const override { return selectedItem_[listSlot(list)]; }
    void selectItem(SettingsControl list, int32_t index) override;
    std::u16string keyText(SettingsControl edit) const override { return keyText_[editSlot(edit)]; }
    void setKeyText(SettingsControl edit, const std::u16string& text) override { keyText_[editSlot(edit)] = text; }
    int32_t panelColor() const override { return panelColor_; }
    void setPanelColor(int32_t color) override { panelColor_ = color; }
    void warnNoTray() override { ++warnings_; }

    // What the user does: a click toggles a box and runs its rule.
    void click(SettingsControl box, bool storedNoTray);
    SpinEditModel& spinEdit(SettingsControl spin);
    const SpinEditModel& spinEdit(SettingsControl spin) const;
    int warnings() const { return warnings_; }

private:
    static int listSlot(SettingsControl list);
    static int editSlot(SettingsControl edit);

    std::array<bool, kSettingsControlCount> ticked_{};
    std::array<bool, kSettingsControlCount> enabled_{};
    std::vector<SpinEditModel> spins_;
    std::array<int32_t, 2> selectedItem_{-1, -1};
    std::array<std::u16string, 2> keyText_{u"A", u"A"};
    int32_t panelColor_ = kButtonFaceColor;
    int warnings_ = 0;
};

}  // namespace vorlen
