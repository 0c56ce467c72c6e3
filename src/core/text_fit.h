#pragma once
// A dialog's layout widened where a text does not fit its control: the font a
// dialog really gets may be wider than the one its layout was made for.
#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace vorlen {

enum class FitKind : uint8_t {
    Plain,    // no text to fit (an edit, a list, a panel); moves with its row
    Text,     // a label, a check box or a button: at least `needed` wide
    Group,    // a group box: at least `needed` wide, and wide enough for what it holds
    Stretch,  // a separator across the dialog: keeps its distance to the right edge
};

struct FitControl {
    FitKind kind = FitKind::Plain;
    Rect rect;           // in the dialog's client area
    int32_t needed = 0;  // the width its text needs, with what the control draws beside it
};

struct FittedLayout {
    std::vector<Rect> rects;  // in the order given
    int32_t clientWidth = 0;
};

// Widens each control whose text does not fit, and moves what starts to its
// right in the same row (controls whose heights overlap) by as much, keeping
// the gaps between them. A group box grows with what it holds; the dialog
// grows so that every control keeps the narrowest right margin of the layout
// as given; a separator keeps its distance to the right edge. Heights and
// rows stay as they are; a layout in which every text fits comes back unchanged.
FittedLayout fitTexts(const std::vector<FitControl>& controls, int32_t clientWidth);

}  // namespace vorlen
