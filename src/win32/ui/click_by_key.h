#pragma once
#include <windows.h>

namespace vorlen::win {

// Makes a control that has no keys of its own (the colour swatch, a static)
// act on the keyboard as a push button does: Space and Enter, as they go
// down, send BN_CLICKED with its id to the parent, and the dialog manager
// leaves Enter to it instead of pressing the default button. The control is
// redrawn as it takes and loses the focus, so that it can show it.
void clickByKey(HWND control);

}  // namespace vorlen::win
