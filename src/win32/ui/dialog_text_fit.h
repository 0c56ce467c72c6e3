#pragma once
#include <windows.h>

namespace vorlen::win {

// Widens each label, check box, radio button, push button and group box of
// the dialog whose text does not fit it in the font it really got, moving
// what stands to its right in its row and widening the dialog where needed
// (the arithmetic is fitTexts'). For a dialog just made: its layout is in
// units of the font its template names, and the system may give it another.
void fitDialogTexts(HWND dialog);

}  // namespace vorlen::win
