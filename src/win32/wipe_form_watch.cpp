// The watch timer's tick and the global hot keys.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::onTimer() {}

void WipeForm::SetToHotKey() {}

void WipeForm::onHotKey(WPARAM) {}

}  // namespace vorlen::win
