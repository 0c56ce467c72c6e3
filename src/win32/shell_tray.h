#pragma once
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "handles.h"
#include "task_tray.h"

namespace vorlen::win {

// The record's first, shortest form: its tip field holds 63 characters and
// the terminating zero, and every shell version accepts it.
inline constexpr size_t kTipFieldUnits = 64;

// The Unicode shell record for an icon record; a longer tip is cut to fit.
NOTIFYICONDATAW toNotifyIconData(const IconData& data);

// The notification area through Shell_NotifyIconW.
class ShellTray : public TrayShell {
public:
    bool notifyIcon(TrayOp op, const IconData& data) override;
};

// An icon the program loaded and destroys with the last copy of it.
class OwnedIcon : public IconPicture {
public:
    explicit OwnedIcon(HICON icon) : icon_(icon) {}
    uintptr_t handle() const override { return reinterpret_cast<uintptr_t>(icon_.get()); }

private:
    IconHandle icon_;
};

// The tray picture from the program's resources, at the size of small icons.
std::shared_ptr<const IconPicture> loadTrayPicture();

}  // namespace vorlen::win
