// The rounds of region calls on real threads, with calls that the test holds
// open; run natively under ThreadSanitizer too (the tsan preset).
#include "core/region_rounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <new>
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
                                          RegionRounds::Call{3, 0x103, 9,
                                                             [&] {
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
        RegionRounds::Call{1, 0x101, 0,
                           [&] {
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

// Waits until n late ends have been told, without touching what the rounds
// share: so that the caller's last step stays unordered with the late end.
void waitUntilTold(const std::atomic<int>& told, int n) {
    const auto deadline = ample();
    while (told < n && Clock::now() < deadline) std::this_thread::yield();
}

// Late ends land one by one while further rounds run, while the finished
// calls are taken without waiting for an end, and while whom they are told to
// changes. Each round holds three calls past its wait: the first is let end by
// the next round's call while that round waits, the second before the
// finished calls are taken, the third before a new tell is set. Each lock on
// what a late end shares with the caller (the finished calls, the count of
// running calls, whom to tell) is needed here: without it ThreadSanitizer sees
// the late end and the caller race.
TEST(RegionRounds, LateEndsLandOneByOneWhileFurtherRoundsRunAndTakeThem) {
    constexpr int kRounds = 6;
    RegionRounds rounds;
    std::atomic<int> told = 0;
    auto count = [&] { ++told; };
    rounds.tellEndsTo(count);
    std::vector<std::unique_ptr<Gate>> nextRound, beforeTake, beforeTell;
    for (int i = 0; i < kRounds; ++i) {
        nextRound.push_back(std::make_unique<Gate>());
        beforeTake.push_back(std::make_unique<Gate>());
        beforeTell.push_back(std::make_unique<Gate>());
    }
    std::vector<FinishedRegionCall> ended;
    for (int i = 0; i < kRounds; ++i) {
        const RegionCallId id = 10 * (i + 1);
        Gate* before = i > 0 ? nextRound[i - 1].get() : nullptr;
        std::vector<RegionRounds::Call> calls{
            RegionRounds::Call{id, 0x100 + id, id,
                               [before, gate = nextRound[i].get()] {
                                   if (before) before->open();
                                   gate->pass();
                                   return true;
                               }},
            RegionRounds::Call{id + 1, 0x101 + id, id + 1,
                               [gate = beforeTake[i].get()] {
                                   gate->pass();
                                   return false;
                               }},
            RegionRounds::Call{id + 2, 0x102 + id, id + 2, [gate = beforeTell[i].get()] {
                                   gate->pass();
                                   return true;
                               }}};
        ASSERT_EQ(rounds.run(std::move(calls), soon()), std::vector<RegionCallOutcome>(3, RegionCallOutcome::Running))
            << "round " << i;
        // Told by now: the three of each round before, but the first of the last one.
        const int toldBefore = 3 * i - (i > 0 ? 1 : 0);
        beforeTake[i]->open();
        const auto more = rounds.takeFinished();
        ended.insert(ended.end(), more.begin(), more.end());
        waitUntilTold(told, toldBefore + 1);
        beforeTell[i]->open();
        rounds.tellEndsTo(count);
        waitUntilTold(told, toldBefore + 2 + (i > 0 ? 1 : 0));
    }
    nextRound[kRounds - 1]->open();
    while (ended.size() < 3 * kRounds && rounds.waitForAnEnd(ample())) {
        const auto more = rounds.takeFinished();
        ended.insert(ended.end(), more.begin(), more.end());
    }
    std::sort(ended.begin(), ended.end(), [](const auto& a, const auto& b) { return a.call < b.call; });
    ASSERT_EQ(ended.size(), 3u * kRounds);
    for (int i = 0; i < kRounds; ++i)
        for (RegionCallId k = 0; k < 3; ++k) {
            const RegionCallId id = 10 * (i + 1) + k;
            EXPECT_EQ(ended[3 * i + k], (FinishedRegionCall{0x100 + id, id, k != 1}));
        }
    waitUntilTold(told, 3 * kRounds);
    EXPECT_EQ(told, 3 * kRounds);
    EXPECT_EQ(rounds.running(), 0u);
    EXPECT_EQ(rounds.unended(), 0u);
}

// A thread that tells when its work is over, so that a test knows that a late
// end has had its chance to tell.
struct WatchedThreads {
    RegionRounds::StartThread start() {
        return [this](std::function<void()> work) {
            std::thread([work = std::move(work), over = over] {
                work();
                over->set_value();
            }).detach();
            return true;
        };
    }
    std::shared_ptr<std::promise<void>> over = std::make_shared<std::promise<void>>();
};

TEST(RegionRounds, TheEndOfTheRoundsLeavesAStillRunningCallTellingNobody) {
    WatchedThreads threads;
    std::future<void> over = threads.over->get_future();
    std::atomic<int> told = 0;
    Gate gate;
    {
        RegionRounds rounds(threads.start());
        rounds.tellEndsTo([&] { ++told; });
        std::vector<RegionRounds::Call> calls{RegionRounds::Call{1, 0x101, 7, [&] {
                                                                     gate.pass();
                                                                     return true;
                                                                 }}};
        ASSERT_EQ(rounds.run(std::move(calls), soon()), std::vector<RegionCallOutcome>{RegionCallOutcome::Running});
    }
    gate.open();
    ASSERT_EQ(over.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(told, 0) << "a late end after the rounds' end was told";
}

// A call that throws (its region could not be made) is refused, wherever it
// runs and whenever it ends; a note of a late end that fails (for want of
// memory) is given again until it goes through. Nothing leaves a thread.
TEST(RegionRounds, ACallThatThrowsIsRefusedAndATellThatFailsIsGivenAgain) {
    RegionRounds rounds;
    std::atomic<int> failedTells = 0, told = 0;
    rounds.tellEndsTo([&] {
        if (failedTells < 3) {
            ++failedTells;
            throw std::bad_alloc();
        }
        ++told;
    });
    Gate gate;
    auto throws = []() -> bool { throw std::bad_alloc(); };
    std::vector<RegionRounds::Call> calls{RegionRounds::Call{1, 0x101, 0, throws},
                                          RegionRounds::Call{2, 0x102, 7, throws}, call(3, 7, true),
                                          RegionRounds::Call{4, 0x104, 8, [&]() -> bool {
                                                                 gate.pass();
                                                                 throw std::bad_alloc();
                                                             }}};
    EXPECT_EQ(rounds.run(std::move(calls), soon()),
              (std::vector<RegionCallOutcome>{RegionCallOutcome::Refused, RegionCallOutcome::Refused,
                                              RegionCallOutcome::Taken, RegionCallOutcome::Running}));
    gate.open();
    ASSERT_TRUE(rounds.waitForAnEnd(ample()));
    EXPECT_EQ(rounds.takeFinished(), (std::vector<FinishedRegionCall>{{0x104, 4, false}}));
    const auto deadline = ample();
    while (told == 0 && Clock::now() < deadline) std::this_thread::sleep_for(RegionRounds::kTellAgain);
    EXPECT_EQ(told, 1) << "the late end is told once the note goes through";
    EXPECT_EQ(failedTells, 3);
    EXPECT_EQ(rounds.unended(), 0u);
}

}  // namespace
}  // namespace vorlen
