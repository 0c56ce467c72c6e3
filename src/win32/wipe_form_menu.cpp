// The tray menu's commands and the settings dialog's run.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::Set1Click() {}

}  // namespace vorlen::win
