#include "set_form_layout.h"

#include <stdexcept>

#include "settings_dialog.h"

namespace vorlen::win {

namespace {
using C = SetFormControl;
}  // namespace

// In the order of SetFormControl.
const ControlPlace kSetFormPlaces[kSetFormControlCount] = {
    {C::Label3, IDC_Label3, 0, 15, 6, 134, 12, false},
    {C::PosCheck, IDC_PosCheck, 0, 8, 28, 297, 45, false},
    {C::PosLeft, IDC_PosLeft, 0, 23, 22, 53, 13, true},
    {C::PosRight, IDC_PosRight, 0, 93, 18, 57, 21, true},
    {C::PosUpper, IDC_PosUpper, 0, 163, 18, 50, 17, true},
    {C::PosBottom, IDC_PosBottom, 0, 233, 18, 50, 17, true},
    {C::Label1, IDC_Label1, 0, 12, 89, 21, 15, false},
    {C::BladeWidth, IDC_BladeWidth, IDC_BladeWidthArrows, 30, 86, 37, 21, false},
    {C::Label2, IDC_Label2, 0, 70, 90, 32, 12, false},
    {C::ColorSet, IDC_ColorSet, 0, 106, 86, 37, 21, false},
    {C::Offset, IDC_Offset, IDC_OffsetArrows, 164, 86, 37, 21, false},
    {C::Label5, IDC_Label5, 0, 204, 90, 92, 12, false},
    {C::HideWiper, IDC_HideWiper, 0, 16, 120, 105, 13, false},
    {C::WT_Label2, IDC_WT_Label2, 0, 36, 141, 136, 12, false},
    {C::WaitTime, IDC_WaitTime, IDC_WaitTimeArrows, 180, 137, 49, 21, false},
    {C::WT_Label, IDC_WT_Label, 0, 234, 141, 62, 12, false},
    {C::Bevel2, IDC_Bevel2, 0, 0, 165, 313, 2, false},
    {C::ClickWipe, IDC_ClickWipe, 0, 16, 179, 145, 17, false},
    {C::SetHotKey2, IDC_SetHotKey2, 0, 16, 203, 137, 17, false},
    {C::HotKeyFSet2, IDC_HotKeyFSet2, 0, 161, 201, 100, 20, false},
    {C::HotKeyLabel2, IDC_HotKeyLabel2, 0, 264, 205, 12, 12, false},
    {C::HotKeyKSet2, IDC_HotKeyKSet2, 0, 280, 201, 17, 20, false},
    {C::WipeWlabel1, IDC_WipeWlabel1, 0, 34, 234, 41, 12, false},
    {C::WipeWidth, IDC_WipeWidth, IDC_WipeWidthArrows, 81, 230, 34, 21, false},
    {C::WipeWlabel2, IDC_WipeWlabel2, 0, 117, 234, 36, 12, false},
    {C::WidthAdj, IDC_WidthAdj, IDC_WidthAdjArrows, 161, 230, 41, 21, false},
    {C::WipeWlabel3, IDC_WipeWlabel3, 0, 208, 234, 71, 12, false},
    {C::Bevel3, IDC_Bevel3, 0, 0, 261, 313, 2, false},
    {C::SetHotKey, IDC_SetHotKey, 0, 16, 279, 137, 17, false},
    {C::HotKeyFSet, IDC_HotKeyFSet, 0, 161, 277, 100, 20, false},
    {C::HotKeyLabel, IDC_HotKeyLabel, 0, 264, 281, 12, 12, false},
    {C::HotKeyKSet, IDC_HotKeyKSet, 0, 280, 277, 17, 20, false},
    {C::AllWipe, IDC_AllWipe, 0, 16, 311, 181, 17, false},
    {C::AllWipeTime, IDC_AllWipeTime, IDC_AllWipeTimeArrows, 200, 309, 37, 21, false},
    {C::AllWipeLabel, IDC_AllWipeLabel, 0, 242, 313, 24, 12, false},
    {C::Bevel4, IDC_Bevel4, 0, 0, 343, 313, 2, false},
    {C::NoTray, IDC_NoTray, 0, 16, 358, 137, 13, false},
    {C::Bevel1, IDC_Bevel1, 0, 0, 379, 313, 3, false},
    {C::SpeedButton1, IDC_SpeedButton1, 0, 16, 392, 89, 25, false},
    {C::SpeedButton2, IDC_SpeedButton2, 0, 108, 392, 41, 25, false},
    {C::OKbtn, IDC_OKbtn, 0, 188, 393, 59, 25, false},
    {C::CanBtn, IDC_CanBtn, 0, 252, 393, 59, 25, false},
};

const ControlPlace& placeOf(SetFormControl control) {
    const ControlPlace& p = kSetFormPlaces[indexOf(control)];
    if (p.control != control) throw std::logic_error("the place table is out of order");
    return p;
}

RECT placeAtDpi(const ControlPlace& p, UINT dpi) {
    int left = p.left, top = p.top;
    if (p.inGroupBox) {
        const ControlPlace& group = placeOf(SetFormControl::PosCheck);
        left += group.left;
        top += group.top;
    }
    return RECT{scaleForDpi(left, dpi), scaleForDpi(top, dpi), scaleForDpi(left + p.width, dpi),
                scaleForDpi(top + p.height, dpi)};
}

}  // namespace vorlen::win
