#pragma once
#include "core/wiper_settings.h"

namespace vorlen {

// Settings with every field away from its default, each to a value that the
// settings file and the settings dialog keep as it is: inside its range, a
// modifier choice the dialog lists, a key it shows. A reader or writer that
// drops or mixes up a field gives settings that differ from these.
WiperSettings settingsWithEveryValueChanged();

}  // namespace vorlen
