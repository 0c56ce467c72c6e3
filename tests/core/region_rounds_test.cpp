// The rounds of region calls on real threads, with calls that the test holds
// open; run natively under ThreadSanitizer too (the tsan preset).
#include "core/region_rounds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "gate.h"

namespace vorlen {
namespace {

using Clock = RegionRounds::Clock;

Clock::time_point soon() { return Clock::now() + std::chrono::milliseconds(50); }
Clock::time_point ample() { return Clock::now() + std::chrono::seconds(20); }

RegionRounds::Call call(RegionCallId id, std::uint64_t thread, bool takes) {
    return RegionRounds::Call{id, 0x100 + id, thread, [takes] { return takes; }};
}

TEST(RegionRounds, ACallHeldPastTheDeadlineIsRunningAndToldWhenItEnds) {
    RegionRounds rounds;
    std::atomic<int> told = 0;
    rounds.tellEndsTo([&] { ++told; });
    Gate gate;
    std::vector<RegionRounds::Call> calls{call(1, 7, true), call(2, 8, false),
                                          RegionRounds::Call{3, 0x103, 9, [&] {
                                                                 gate.pass();
                                                                 return true;
                                                             }},
                                          call(4, 9, true)};
    const auto outcomes = rounds.run(std::move(calls), soon());
    EXPECT_EQ(outcomes, (std::vector<RegionCallOutcome>{RegionCallOutcome::Taken, RegionCallOutcome::Refused,
                                                        RegionCallOutcome::Running, RegionCallOutcome::Running}))
        << "the call after the held one on the same thread waits for it";
    EXPECT_EQ(rounds.running(), 2u);
    EXPECT_EQ(rounds.unended(), 2u);
    EXPECT_TRUE(rounds.takeFinished().empty());

    gate.open();
    std::vector<FinishedRegionCall> ended;
    while (ended.size() < 2 && rounds.waitForAnEnd(ample())) {
        const auto more = rounds.takeFinished();
        ended.insert(ended.end(), more.begin(), more.end());
    }
    EXPECT_EQ(ended, (std::vector<FinishedRegionCall>{{0x103, 3, true}, {0x104, 4, true}}));
    EXPECT_EQ(rounds.running(), 0u);
    EXPECT_EQ(rounds.unended(), 0u);
    EXPECT_EQ(told, 2);
}

TEST(RegionRounds, ManyRoundsOfManyThreadsAreCountedExactly) {
    RegionRounds rounds;
    for (int round = 0; round < 50; ++round) {
        std::vector<RegionRounds::Call> calls;
        for (RegionCallId i = 1; i <= 24; ++i) calls.push_back(call(i, 1 + i % 8, i % 3 != 0));
        const auto outcomes = rounds.run(std::move(calls), ample());
        for (size_t i = 0; i < outcomes.size(); ++i)
            ASSERT_EQ(outcomes[i], (i + 1) % 3 != 0 ? RegionCallOutcome::Taken : RegionCallOutcome::Refused)
                << "round " << round << " call " << i;
        ASSERT_EQ(rounds.running(), 0u) << "round " << round;
    }
    EXPECT_EQ(rounds.unended(), 0u);
}

TEST(RegionRounds, TheCallersOwnWindowsAreCalledHereAndCallsWithNoThreadAreRefused) {
    std::thread::id madeOn;
    auto freed = std::make_shared<int>(0);
    std::weak_ptr<int> watch = freed;
    int started = 0;
    RegionRounds rounds([&](std::function<void()> work) {
        if (++started == 2) return false;  // the second thread cannot be had
        std::thread(std::move(work)).detach();
        return true;
    });
    std::vector<RegionRounds::Call> calls{
        RegionRounds::Call{1, 0x101, 0, [&] {
                               madeOn = std::this_thread::get_id();
                               return true;
                           }},
        call(2, 5, true),
        RegionRounds::Call{3, 0x103, 6, [held = std::move(freed)] { return *held == 0; }},
    };
    const auto outcomes = rounds.run(std::move(calls), ample());
    EXPECT_EQ(outcomes, (std::vector<RegionCallOutcome>{RegionCallOutcome::Taken, RegionCallOutcome::Taken,
                                                        RegionCallOutcome::Refused}));
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_TRUE(watch.expired()) << "what the refused call held is freed";
    EXPECT_EQ(rounds.unended(), 0u);
}

}  // namespace
}  // namespace vorlen
