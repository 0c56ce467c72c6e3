#pragma once
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"

namespace vorlen::win {

// The wallpaper of each monitor where the system keeps one per monitor (the
// desktop-wallpaper interface of Windows 8 and later): the monitor's
// rectangle and the picture's path. Empty where the system has no such
// interface; a monitor it names no picture for is left out.
std::vector<std::pair<Rect, std::wstring>> monitorWallpapers();

}  // namespace vorlen::win
