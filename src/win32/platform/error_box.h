#pragma once

namespace vorlen::win {

// Shows the message of an error that no handler took, as the program's own
// message box with the error icon.
void reportUnhandledError(const char* utf8Message);

}  // namespace vorlen::win
