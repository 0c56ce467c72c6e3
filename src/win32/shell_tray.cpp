#include "shell_tray.h"

#include <algorithm>
#include <string_view>

#include "resource.h"
#include "text.h"

namespace vorlen::win {

NOTIFYICONDATAW toNotifyIconData(const IconData& data) {
    NOTIFYICONDATAW n{};
    n.cbSize = NOTIFYICONDATAW_V1_SIZE;
    n.hWnd = reinterpret_cast<HWND>(data.hWnd);
    n.uID = data.uID;
    n.uFlags = data.uFlags;
    n.uCallbackMessage = data.uCallbackMessage;
    n.hIcon = reinterpret_cast<HICON>(data.hIcon);
    const std::wstring tip = widen(data.szTip);
    const size_t units = tipUnitsThatFit(std::wstring_view(tip), kTipFieldUnits);
    std::copy_n(tip.begin(), units, n.szTip);
    n.szTip[units] = L'\0';
    return n;
}

bool ShellTray::notifyIcon(TrayOp op, const IconData& data) {
    NOTIFYICONDATAW n = toNotifyIconData(data);
    return Shell_NotifyIconW(static_cast<DWORD>(op), &n) != FALSE;
}

std::shared_ptr<const IconPicture> loadTrayPicture() {
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), IDI_TRAYICON, IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (!icon) return nullptr;
    return std::make_shared<OwnedIcon>(icon);
}

}  // namespace vorlen::win
