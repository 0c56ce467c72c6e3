// The global hot keys.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::SetToHotKey() {}

void WipeForm::onHotKey(WPARAM) {}

}  // namespace vorlen::win
