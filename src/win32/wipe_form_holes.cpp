// The blade's wipe: cutting the strip out of the windows and giving them back.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::MakeHole() {
    runtime_.HolesActive = true;
    runtime_.Dragging = false;
}

void WipeForm::WndRgnReset() {}

}  // namespace vorlen::win
