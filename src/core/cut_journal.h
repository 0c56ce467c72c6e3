#pragma once
#include <span>

#include "core/region.h"
#include "core/window_system.h"

namespace vorlen {

// Hears of every cut before it is made and of every window that is no longer
// recorded, so that a record outside the process can give the regions back
// should the process end without doing so itself. It always describes the
// windows that may stand cut now.
class CutJournal {
public:
    virtual ~CutJournal() = default;
    // Before w is first cut to cut; former is its region then, null when it
    // had none. False: the cut must not be made, as no record can name it.
    virtual bool beforeFirstCut(WindowId w, const Region* former, const Region& cut) = 0;
    // Before w, recorded already, is cut again, to cut; false as above.
    virtual bool beforeCutAgain(WindowId w, const Region& cut) = 0;
    // The cut again just announced for w was refused: w keeps the cut it had.
    virtual void cutAgainRefused(WindowId w) = 0;
    // These windows are no longer recorded: they have their regions back, are
    // gone, or refused their first cut.
    virtual void forget(std::span<const WindowId> windows) = 0;
};

}  // namespace vorlen
