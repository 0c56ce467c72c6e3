#pragma once
#include <windows.h>

#include <optional>

#include "core/dialog_template.h"

namespace vorlen::win {

// The system's message font (the font of its message boxes) as a dialog
// template names it: its face, and its size in points, which the dialog
// manager makes for the DPI of the dialog. The metrics are read for dpi where
// the system keeps them per DPI (Windows 10 1607 and later); earlier systems
// give them for the system DPI. Nothing when the system does not answer.
std::optional<DialogFont> messageFont(UINT dpi);

}  // namespace vorlen::win
