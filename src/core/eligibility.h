#pragma once
#include <string_view>

#include "core/program_names.h"
#include "core/window_system.h"

namespace vorlen {

// Titles are read into a buffer of 80 characters, so at most 79 are seen.
inline constexpr size_t kTitleCharsSeen = 79;

// A top-level window is cut, and ends a wipe when it comes to the foreground,
// when it is visible, is not the blade, and has a title that is not empty and
// does not contain "Program Manager" (the desktop shell's window).
// title is the text as read (at most kTitleCharsSeen characters, up to the first NUL).
inline bool isEligibleWindow(bool visible, bool isBlade, std::u16string_view title) {
    return visible && !isBlade && !title.empty() && title.find(u"Program Manager") == std::u16string_view::npos;
}

// The same test asked of the desktop, where a cloaked window (visible to the
// system, shown nowhere) and a minimised one (showing nothing to cut) count as
// hidden: neither is cut, nor ends a wipe when it is the foreground window
// (restored, it does). A window of an excluded program is neither either: the
// user works in it while the desktop shows through the others. Visibility is
// asked first: most top-level windows are hidden, and their titles need not
// be read; the program's name, which costs most, is read last and only when
// some program is excluded.
inline bool isEligibleWindow(WindowSystem& desktop, WindowId w, WindowId blade, const ExcludedPrograms& excluded) {
    return w != 0 && desktop.isVisible(w) && !desktop.isCloaked(w) && !desktop.isMinimised(w) &&
           isEligibleWindow(true, w == blade, desktop.title(w)) &&
           (excluded.empty() || !excluded.lists(desktop.programName(w)));
}

}  // namespace vorlen
