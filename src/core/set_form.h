#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spin_edit.h"
#include "wiper_state.h"

namespace vorlen {

// Every control of the settings dialog, by its role name, top to bottom.
enum class SetFormControl : int32_t {
    Label3, PosCheck, PosLeft, PosRight, PosUpper, PosBottom,
    Label1, BladeWidth, Label2, ColorSet, Offset, Label5,
    HideWiper, WT_Label2, WaitTime, WT_Label, Bevel2,
    ClickWipe, SetHotKey2, HotKeyFSet2, HotKeyLabel2, HotKeyKSet2,
    WipeWlabel1, WipeWidth, WipeWlabel2, WidthAdj, WipeWlabel3, Bevel3,
    SetHotKey, HotKeyFSet, HotKeyLabel, HotKeyKSet,
    AllWipe, AllWipeTime, AllWipeLabel, Bevel4,
    NoTray, Bevel1, SpeedButton1, SpeedButton2, OKbtn, CanBtn,
    Count
};
constexpr int kSetFormControlCount = static_cast<int>(SetFormControl::Count);
constexpr int indexOf(SetFormControl c) { return static_cast<int>(c); }

// The edge boxes in the order of the edges; the Tag of each is its edge bit.
constexpr SetFormControl kEdgeBoxes[4] = {SetFormControl::PosLeft, SetFormControl::PosRight,
                                          SetFormControl::PosUpper, SetFormControl::PosBottom};

// The spin edits with their limits and the values they show at creation.
struct SpinEditSpec {
    SetFormControl control;
    SpinRange range;
    int32_t designValue;
};
extern const SpinEditSpec kSpinEdits[6];
const SpinEditSpec& spinEditSpec(SetFormControl spin);

bool isCheckBox(SetFormControl c);

// The items of the two drop-down lists, by index.
constexpr const char16_t* kModifierItems[3] = {u"CTRL", u"SHIFT", u"CTRL+SHIFT"};

// The dialog's controls as its rules see them: the settings dialog and a model
// of it without windows both offer this.
class SetFormControls {
public:
    virtual ~SetFormControls() = default;

    virtual bool ticked(SetFormControl box) const = 0;
    // Changes the state alone; setTicked below fires the click handler.
    virtual void putTicked(SetFormControl box, bool ticked) = 0;
    virtual bool enabled(SetFormControl control) const = 0;
    virtual void setEnabled(SetFormControl control, bool enabled) = 0;
    // The value read as the spin edit reads it (no clamping); setting clamps.
    virtual int32_t spinValue(SetFormControl spin) const = 0;
    virtual void setSpinValue(SetFormControl spin, int32_t value) = 0;
    // −1 when nothing is selected; an index outside the items selects nothing.
    virtual int32_t itemIndex(SetFormControl list) const = 0;
    virtual void setItemIndex(SetFormControl list, int32_t index) = 0;
    virtual std::u16string keyText(SetFormControl edit) const = 0;
    virtual void setKeyText(SetFormControl edit, const std::u16string& text) = 0;
    virtual int32_t panelColor() const = 0;
    virtual void setPanelColor(int32_t color) = 0;
    // Beeps and shows the warning that the tray icon is being switched off.
    virtual void warnNoTray() = 0;
};

// The click handlers of the check boxes. They change only the dialog's controls.
void HideWiperClick(SetFormControls& form);
void AllWipeClick(SetFormControls& form);
void SetHotKeyClick(SetFormControls& form);
void SetHotKey2Click(SetFormControls& form);
void ClickWipeClick(SetFormControls& form);
void NoTrayClick(SetFormControls& form, bool storedNoTray);

// Whether ticking the NoTray box warns: only while the stored setting is off.
inline bool noTrayWarns(bool storedNoTray, bool ticked) { return !storedNoTray && ticked; }

// The handler of a box after its state has changed (the edge boxes have none).
void checkBoxClicked(SetFormControls& form, SetFormControl box, bool storedNoTray);

// Sets a box's state; its click handler runs only when the state really changes.
void setTicked(SetFormControls& form, SetFormControl box, bool ticked, bool storedNoTray);

// The text a key edit shows for a key code: that one character (none for 0).
std::u16string keyTextFor(uint8_t code);
// The key of a key edit's text: its first character's code. An empty text, or a
// first character beyond 255, is no key, and the stored key stays.
std::optional<uint8_t> keyFromText(std::u16string_view text);

// Shows the settings in the dialog. After it, each governed control is enabled
// exactly when its setting is on, whatever state the dialog was left in.
void fillSetForm(SetFormControls& form, const WiperSettings& settings);

// Takes the dialog's values back into the settings; Pos is not touched.
void readSetForm(const SetFormControls& form, WiperSettings& settings);

}  // namespace vorlen
