#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/key_text.h"
#include "core/setting_ranges.h"
#include "core/spin_range.h"
#include "core/texts.h"
#include "core/wiper_settings.h"

namespace vorlen {

// Every control of the settings dialog, by its role, top to bottom. A label
// before its field is its Label, one after it its Unit; the separators are
// named for the section they close.
enum class SettingsControl : int32_t {
    BladeHeading,
    EdgeGroup,
    EdgeLeft,
    EdgeRight,
    EdgeTop,
    EdgeBottom,
    BladeWidthLabel,
    BladeWidth,
    ColorLabel,
    ColorPanel,
    Offset,
    OffsetUnit,
    HideBlade,
    WaitLabel,
    WaitTime,
    WaitUnit,
    BladeSeparator,
    RightClickSteps,
    StepHotKey,
    StepHotKeyModifiers,
    StepHotKeyPlus,
    StepHotKeyKey,
    StepCellsLabel,
    StepCells,
    StepCellsUnit,
    StepPixels,
    StepPixelsUnit,
    StepSeparator,
    AllWipeHotKey,
    AllWipeHotKeyModifiers,
    AllWipeHotKeyPlus,
    AllWipeHotKeyKey,
    AllWipeWhenIdle,
    AllWipeMinutes,
    AllWipeMinutesUnit,
    AllWipeSeparator,
    NoTrayIcon,
    ButtonSeparator,
    ExitButton,
    HelpButton,
    OkButton,
    CancelButton,
    Count
};
constexpr int kSettingsControlCount = static_cast<int>(SettingsControl::Count);
constexpr int indexOf(SettingsControl c) { return static_cast<int>(c); }

// The edge boxes in the order of the edges: the box at index i stands for the
// edge bit kEdgeBit[i].
constexpr SettingsControl kEdgeBoxes[4] = {SettingsControl::EdgeLeft, SettingsControl::EdgeRight,
                                           SettingsControl::EdgeTop, SettingsControl::EdgeBottom};

// A spin edit of the settings dialog: its control, the setting it shows, its
// limits (those of the setting) and the value it shows before the settings
// are filled in.
struct SettingsSpinEdit {
    SettingsControl control;
    int32_t WiperSettings::*setting;
    SpinRange range;
    int32_t startValue;
};
extern const SettingsSpinEdit kSpinEdits[6];
const SettingsSpinEdit& settingsSpinEdit(SettingsControl spin);

bool isCheckBox(SettingsControl c);

// The texts of the two drop-down lists' items, by index.
constexpr TextId kModifierItems[3] = {TEXT_MODIFIER_CTRL, TEXT_MODIFIER_SHIFT, TEXT_MODIFIER_CTRL_SHIFT};

// The dialog's controls as its rules see them: the settings dialog and a model
// of it without windows both offer this.
class SettingsDialogControls {
public:
    virtual ~SettingsDialogControls() = default;

    virtual bool ticked(SettingsControl box) const = 0;
    // Changes the state alone; setTicked below runs the box's rule.
    virtual void putTicked(SettingsControl box, bool ticked) = 0;
    virtual bool enabled(SettingsControl control) const = 0;
    virtual void setEnabled(SettingsControl control, bool enabled) = 0;
    // The value read as the spin edit reads it (no clamping); setting clamps.
    virtual int32_t spinValue(SettingsControl spin) const = 0;
    virtual void setSpinValue(SettingsControl spin, int32_t value) = 0;
    // −1 when nothing is selected; an index outside the items selects nothing.
    virtual int32_t selectedItem(SettingsControl list) const = 0;
    virtual void selectItem(SettingsControl list, int32_t index) = 0;
    virtual std::u16string keyText(SettingsControl edit) const = 0;
    virtual void setKeyText(SettingsControl edit, const std::u16string& text) = 0;
    virtual int32_t panelColor() const = 0;
    virtual void setPanelColor(int32_t color) = 0;
    // Beeps and shows the warning that the tray icon is being switched off.
    virtual void warnNoTray() = 0;
};

// What the boxes do when they change. Each enables or disables the controls
// that its box governs, as the box now stands; none of them writes a setting.
void enableWaitTime(SettingsDialogControls& dialog);
void enableAllWipeMinutes(SettingsDialogControls& dialog);
void enableAllWipeHotKey(SettingsDialogControls& dialog);
// The step hot key's own controls, then the step controls it shares with the
// right click.
void enableStepHotKey(SettingsDialogControls& dialog);
void enableStepsForRightClick(SettingsDialogControls& dialog);
// Ticking the box that takes the tray icon away warns, unless the stored
// setting already has it away.
void warnOfTrayIconLoss(SettingsDialogControls& dialog, bool storedNoTray);

// Whether ticking the no-tray-icon box warns: only while the stored setting is off.
inline bool noTrayWarns(bool storedNoTray, bool ticked) { return !storedNoTray && ticked; }

// The rule of a box after its state has changed (the edge boxes have none).
void checkBoxClicked(SettingsDialogControls& dialog, SettingsControl box, bool storedNoTray);

// Sets a box's state; its rule runs only when the state really changes.
void setTicked(SettingsDialogControls& dialog, SettingsControl box, bool ticked, bool storedNoTray);

// Shows the settings in the dialog. After it, each governed control is enabled
// exactly when its setting is on, whatever state the dialog was left in.
void fillSettingsDialog(SettingsDialogControls& dialog, const WiperSettings& settings);

// Takes the dialog's values back into the settings; Pos is not touched. A
// spin edit's value is held to its limits, however the dialog was closed:
// Enter in a field accepts the dialog before leaving the field clamps it.
void readSettingsDialog(const SettingsDialogControls& dialog, WiperSettings& settings);

}  // namespace vorlen
