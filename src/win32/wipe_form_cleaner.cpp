// The All-Wipe cover.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::OpenCleaner() {
    // One cover at a time.
    if (CleanerForm && CleanerForm->hwnd()) return;
    // A key on the cover is activity, and nothing else: the next tick closes it.
    auto cover = std::make_unique<TCleaner>([this] { runtime_.UserActivity = true; });
    if (!cover->create(hwnd())) return;
    CleanerForm = std::move(cover);
    CleanerForm->show();
}

void WipeForm::CloseCleaner() { CleanerForm.reset(); }

}  // namespace vorlen::win
