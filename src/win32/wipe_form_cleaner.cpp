// The All-Wipe cover.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::OpenCleaner() {}

void WipeForm::CloseCleaner() {}

}  // namespace vorlen::win
