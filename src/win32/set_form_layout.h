#pragma once
#include <windows.h>

#include "set_form.h"

namespace vorlen::win {

// Where each control of the settings dialog stands, in pixels at 96 DPI: the
// left and top in its parent's client area (the edge boxes in the group box's),
// then width and height. Spin edits name their arrows too.
struct ControlPlace {
    SetFormControl control;
    int id;
    int arrowsId;
    int left, top, width, height;
    bool inGroupBox;
};

extern const ControlPlace kSetFormPlaces[kSetFormControlCount];
const ControlPlace& placeOf(SetFormControl control);

constexpr int kSetFormClientWidth = 315;
constexpr int kSetFormClientHeight = 422;
// Width of a spin edit's arrows at 96 DPI.
constexpr int kSpinArrowWidth = 15;

inline int scaleForDpi(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// The control's rectangle in the dialog's client area at dpi. Edges are scaled
// rather than sizes, so that controls that touch at 96 DPI still touch.
RECT placeAtDpi(const ControlPlace& place, UINT dpi);

}  // namespace vorlen::win
