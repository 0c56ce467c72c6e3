// The blade's wipe: cutting the strip out of the windows and giving them back.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::MakeHole() {
    const Bounds b = bounds();
    holes_.MakeHole(desktop_, BladePlace{settings_.Pos, Point{b.left, b.top}, DesktopWindows::idOf(hwnd())}, runtime_);
}

void WipeForm::WndRgnReset() { holes_.WndRgnReset(desktop_); }

}  // namespace vorlen::win
