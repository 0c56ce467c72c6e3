// The blade window's tray icon.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::setTrayRegistered(bool) {}

}  // namespace vorlen::win
