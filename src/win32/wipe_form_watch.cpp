// The watch timer's tick.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::onTimer() {}

}  // namespace vorlen::win
