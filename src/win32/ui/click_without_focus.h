#pragma once
#include <windows.h>

namespace vorlen::win {

// Makes a child control clickable without taking the focus: a press captures
// the mouse, and a release over the control sends BN_CLICKED with its id to
// the parent. Buttons show themselves pressed meanwhile. The focus stays where
// it was, so a spin edit being typed into is not left (and not clamped).
void clickWithoutFocus(HWND control);

}  // namespace vorlen::win
