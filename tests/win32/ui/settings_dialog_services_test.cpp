// The settings dialog's services as the system gives them: the colour
// chooser, whose library is loaded only when it is first opened.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "win32/ui/settings_dialog.h"
#include "host_window.h"
#include "while_modal.h"

namespace vorlen::win {
namespace {

struct OwnedSearch {
    HWND owner, found = nullptr;
};

BOOL CALLBACK findShownOwned(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<OwnedSearch*>(p);
    if (GetWindow(w, GW_OWNER) != s->owner || !IsWindowVisible(w)) return TRUE;
    s->found = w;
    return FALSE;
}

// The shown window of this thread that owner owns: the chooser, once it is up.
HWND shownOwnedBy(HWND owner) {
    OwnedSearch search{owner};
    EnumThreadWindows(GetCurrentThreadId(), findShownOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(SystemColorChooser, AnswersWithTheColourTakenOrNothing) {
    const HostWindow owner;
    const SettingsDialog::Services services = SettingsDialog::Services::system();
    const COLORREF initial = RGB(10, 120, 200);
    const struct {
        WORD button;
        std::optional<COLORREF> answer;
    } cases[] = {{IDOK, initial}, {IDCANCEL, std::nullopt}};
    for (const auto& c : cases) {
        COLORREF custom[16]{};
        bool shown = false;
        const WhileModal press([&] {
            const HWND chooser = shownOwnedBy(owner.hwnd());
            if (!chooser) return false;
            shown = true;
            PostMessageW(chooser, WM_COMMAND, c.button, 0);
            return true;
        });
        EXPECT_EQ(services.chooseColor(owner.hwnd(), initial, custom), c.answer) << "button " << c.button;
        EXPECT_TRUE(shown) << "the chooser never showed for button " << c.button;
    }
}

}  // namespace
}  // namespace vorlen::win
