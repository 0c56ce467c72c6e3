#pragma once
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"

namespace vorlen::win {

// The wallpaper of each monitor: its rectangle and the picture's path.
using MonitorWallpapers = std::vector<std::pair<Rect, std::wstring>>;

// What the system answered, once it has; shared by the asker and the worker.
struct MonitorWallpapersAnswer {
    std::mutex mutex;
    MonitorWallpapers found;
};

// Asks on a worker thread for the wallpaper of each monitor, where the system
// keeps one per monitor (the desktop-wallpaper interface of Windows 8 and
// later), and posts `message` to `replyTo` once it has a picture for any:
// the answer is then in the returned object. Where the system has no such
// interface, or names no picture, nothing is posted. The asking thread
// dispatches nothing and waits for nothing meanwhile.
std::shared_ptr<MonitorWallpapersAnswer> askMonitorWallpapers(HWND replyTo, UINT message);

}  // namespace vorlen::win
