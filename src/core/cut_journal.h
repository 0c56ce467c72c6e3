#pragma once
#include "region.h"
#include "window_system.h"

namespace vorlen {

// Hears of the windows that are about to be cut and of the moment none is cut
// any more, so that a record outside the process can give the regions back
// should the process end without doing so itself.
class CutJournal {
public:
    virtual ~CutJournal() = default;
    // Before w is first cut; former is its region then, null when it had none.
    virtual void beforeFirstCut(WindowId w, const Region* former) = 0;
    // Every recorded window has had its region back.
    virtual void nothingRecorded() = 0;
};

}  // namespace vorlen
