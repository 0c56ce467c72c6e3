#pragma once
// What the program tells the user as it starts, and how: the first start's
// guide to the blade, and the hot keys that could not be registered.
#include <cstdint>
#include <vector>

#include "core/text_ids.h"

namespace vorlen {

enum class StartNotice {
    // Where the blade is and how it is used; only while no settings file is there.
    FirstStartGuide,
    // The hot keys that could not be registered.
    RefusedHotKeys,
};

enum class NoticeWay { Balloon, Message };

struct PlannedNotice {
    StartNotice notice;
    NoticeWay way;
    friend bool operator==(const PlannedNotice& a, const PlannedNotice& b) {
        return a.notice == b.notice && a.way == b.way;
    }
};

// The notices of a start, in the order they are shown. The tray icon's
// balloon holds one text at a time, and a second one at once takes the
// first's place before it is read: at a first start the guide takes the
// balloon and the refused hot keys follow in a message. Without the icon
// every notice is a message, the guide first.
std::vector<PlannedNotice> startNotices(bool firstStart, bool hotKeysRefused, bool trayIconShown);

// The guide's text for the blade at edge (a Pos of the settings; one that
// names no edge gets the left's, the default edge).
TextId firstStartGuideFor(int32_t edge);

}  // namespace vorlen
