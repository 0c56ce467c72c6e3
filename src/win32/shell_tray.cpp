#include "shell_tray.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "resource.h"
#include "text.h"

namespace vorlen::win {

namespace {

// Copies text into a zero-terminated field of fieldUnits units, cut to fit.
void copyField(const std::string& utf8, wchar_t* field, size_t fieldUnits) {
    const std::wstring text = widen(utf8);
    const size_t units = tipUnitsThatFit(std::wstring_view(text), fieldUnits);
    std::copy_n(text.begin(), units, field);
    field[units] = L'\0';
}

}  // namespace

NOTIFYICONDATAW toNotifyIconData(const IconData& data) {
    NOTIFYICONDATAW n{};
    n.cbSize = NOTIFYICONDATAW_V1_SIZE;
    if (data.uFlags & kTrayFlagInfo) {
        // Balloons came with the second form of the record.
        n.cbSize = NOTIFYICONDATAW_V2_SIZE;
        copyField(data.szInfo, n.szInfo, std::size(n.szInfo));
        copyField(data.szInfoTitle, n.szInfoTitle, std::size(n.szInfoTitle));
        n.dwInfoFlags = data.dwInfoFlags;
    }
    n.hWnd = reinterpret_cast<HWND>(data.hWnd);
    n.uID = data.uID;
    n.uFlags = data.uFlags;
    n.uCallbackMessage = data.uCallbackMessage;
    n.hIcon = reinterpret_cast<HICON>(data.hIcon);
    copyField(data.szTip, n.szTip, kTipFieldUnits);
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
