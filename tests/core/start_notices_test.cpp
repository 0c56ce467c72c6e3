#include "core/start_notices.h"

#include <gtest/gtest.h>

#include "core/wiper_settings.h"

namespace vorlen {
namespace {

using N = StartNotice;
using W = NoticeWay;
using Plan = std::vector<PlannedNotice>;

TEST(StartNotices, TheFirstStartsGuideTakesTheBalloonAndARefusedHotKeyFollowsInAMessage) {
    struct Case {
        bool firstStart, hotKeysRefused, trayIconShown;
        Plan plan;
    } cases[] = {
        {false, false, true, {}},
        {false, false, false, {}},
        {true, false, true, {{N::FirstStartGuide, W::Balloon}}},
        {true, false, false, {{N::FirstStartGuide, W::Message}}},
        {false, true, true, {{N::RefusedHotKeys, W::Balloon}}},
        {false, true, false, {{N::RefusedHotKeys, W::Message}}},
        {true, true, true, {{N::FirstStartGuide, W::Balloon}, {N::RefusedHotKeys, W::Message}}},
        {true, true, false, {{N::FirstStartGuide, W::Message}, {N::RefusedHotKeys, W::Message}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startNotices(c.firstStart, c.hotKeysRefused, c.trayIconShown), c.plan)
            << c.firstStart << c.hotKeysRefused << c.trayIconShown;
}

TEST(StartNotices, TheGuideNamesTheBladesEdge) {
    struct Case {
        int32_t edge;
        TextId text;
    } cases[] = {{LeftEdge, TEXT_FIRST_START_LEFT}, {RightEdge, TEXT_FIRST_START_RIGHT},
                 {TopEdge, TEXT_FIRST_START_TOP},   {BottomEdge, TEXT_FIRST_START_BOTTOM},
                 {-1, TEXT_FIRST_START_LEFT},       {4, TEXT_FIRST_START_LEFT}};
    for (const Case& c : cases) EXPECT_EQ(firstStartGuideFor(c.edge), c.text) << c.edge;
}

}  // namespace
}  // namespace vorlen
