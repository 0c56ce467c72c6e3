#include "win32/desktop/monitor_wallpapers.h"

#include <shobjidl.h>

#include <thread>

#include "win32/platform/rect_conversions.h"

namespace vorlen::win {

namespace {

// A string the interface hands over, freed with the task allocator.
struct TaskString {
    LPWSTR text = nullptr;
    ~TaskString() { CoTaskMemFree(text); }
};

// COM for the worker thread, in the multithreaded apartment: nothing there
// waits in a message loop.
struct WorkerApartment {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ~WorkerApartment() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

MonitorWallpapers askDesktopWallpaper() {
    MonitorWallpapers found;
    WorkerApartment com;
    IDesktopWallpaper* wallpaper = nullptr;
    if (FAILED(com.hr) ||
        FAILED(CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&wallpaper))))
        return found;
    UINT count = 0;
    if (SUCCEEDED(wallpaper->GetMonitorDevicePathCount(&count))) {
        for (UINT i = 0; i < count; ++i) {
            TaskString id, path;
            RECT r{};
            if (FAILED(wallpaper->GetMonitorDevicePathAt(i, &id.text)) ||
                FAILED(wallpaper->GetMonitorRECT(id.text, &r)) ||
                FAILED(wallpaper->GetWallpaper(id.text, &path.text)) || !path.text || !*path.text)
                continue;
            found.emplace_back(toRect(r), path.text);
        }
    }
    wallpaper->Release();
    return found;
}

}  // namespace

std::shared_ptr<MonitorWallpapersAnswer> askMonitorWallpapers(HWND replyTo, UINT message) {
    auto answer = std::make_shared<MonitorWallpapersAnswer>();
    // The interface talks to the shell, which may take its time or not
    // answer; the worker keeps the answer alive whatever becomes of the asker.
    std::thread([answer, replyTo, message] {
        MonitorWallpapers found = askDesktopWallpaper();
        if (found.empty()) return;
        {
            std::lock_guard lock(answer->mutex);
            answer->found = std::move(found);
        }
        PostMessageW(replyTo, message, 0, 0);
    }).detach();
    return answer;
}

}  // namespace vorlen::win
