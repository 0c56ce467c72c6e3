// The watch timer's tick: the tick decides on the desktop as it sees it, and
// the blade carries out what it decided, in the order of the tick's steps.
#include "watch_tick.h"
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::onTimer() {
    const WatchActions act = watchTick(watchView_, settings_, runtime_);
    // The blade goes home, then every window gets its former region back.
    const auto endWipe = [this] {
        SetFormPos();
        WndRgnReset();
    };
    if (act.endWipe) endWipe();
    if (act.closeCover) CloseCleaner();
    if (act.openCover) OpenCleaner();
    if (act.moveBladeTo) {
        settings_.Pos = *act.moveBladeTo;
        endWipe();
    }
    if (act.hideBlade && IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_HIDE);
}

}  // namespace vorlen::win
