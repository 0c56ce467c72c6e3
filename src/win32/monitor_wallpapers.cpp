#include "monitor_wallpapers.h"

#include <windows.h>

#include <shobjidl.h>

#include "com_apartment.h"

namespace vorlen::win {

namespace {

// A string the interface hands over, freed with the task allocator.
struct TaskString {
    LPWSTR text = nullptr;
    ~TaskString() { CoTaskMemFree(text); }
};

}  // namespace

std::vector<std::pair<Rect, std::wstring>> monitorWallpapers() {
    std::vector<std::pair<Rect, std::wstring>> found;
    ComApartment com;
    IDesktopWallpaper* wallpaper = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&wallpaper))))
        return found;
    UINT count = 0;
    if (SUCCEEDED(wallpaper->GetMonitorDevicePathCount(&count))) {
        for (UINT i = 0; i < count; ++i) {
            TaskString id, path;
            RECT r{};
            if (FAILED(wallpaper->GetMonitorDevicePathAt(i, &id.text)) ||
                FAILED(wallpaper->GetMonitorRECT(id.text, &r)) || FAILED(wallpaper->GetWallpaper(id.text, &path.text)) ||
                !path.text || !*path.text)
                continue;
            found.emplace_back(Rect{r.left, r.top, r.right, r.bottom}, path.text);
        }
    }
    wallpaper->Release();
    return found;
}

}  // namespace vorlen::win
