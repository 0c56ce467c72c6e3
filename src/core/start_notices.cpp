#include "core/start_notices.h"

#include "core/wiper_settings.h"

namespace vorlen {

std::vector<PlannedNotice> startNotices(bool firstStart, bool hotKeysRefused, bool trayIconShown) {
    std::vector<PlannedNotice> notices;
    const NoticeWay first = trayIconShown ? NoticeWay::Balloon : NoticeWay::Message;
    if (firstStart) notices.push_back({StartNotice::FirstStartGuide, first});
    if (hotKeysRefused) notices.push_back({StartNotice::RefusedHotKeys, notices.empty() ? first : NoticeWay::Message});
    return notices;
}

TextId firstStartGuideFor(int32_t edge) {
    switch (edge) {
    case RightEdge: return TEXT_FIRST_START_RIGHT;
    case TopEdge: return TEXT_FIRST_START_TOP;
    case BottomEdge: return TEXT_FIRST_START_BOTTOM;
    default: return TEXT_FIRST_START_LEFT;
    }
}

}  // namespace vorlen
