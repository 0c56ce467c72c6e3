// The ordered queue of the wiper's jobs, on its real thread; run natively under
// ThreadSanitizer too (the tsan preset).
#include "core/job_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core_seams.h"
#include "gate.h"

namespace vorlen {
namespace {

using Clock = JobQueue::Clock;
using QueueSeam = TestSeam<JobQueue>;

Clock::time_point ample() { return Clock::now() + std::chrono::seconds(20); }

TEST(JobQueue, JobsRunInTheOrderPostedOnTheQueuesOwnThread) {
    JobQueue queue;
    std::vector<int> ran;  // touched by the queue's thread only until it is idle
    std::atomic<bool> elsewhere = true;
    for (int i = 0; i < 100; ++i)
        queue.post([&, i] {
            ran.push_back(i);
            elsewhere = elsewhere && QueueSeam::onQueueThread(queue);
        });
    queue.post([] { throw std::runtime_error("a job that throws"); });
    queue.post([&] { ran.push_back(100); });
    ASSERT_TRUE(queue.waitUntilIdle(ample()));
    ASSERT_EQ(ran.size(), 101u) << "the job after one that threw runs too";
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_TRUE(elsewhere);
    EXPECT_FALSE(QueueSeam::onQueueThread(queue));
}

TEST(JobQueue, WhoeverPostsNeverWaitsForAJobHeldOpen) {
    JobQueue queue;
    Gate gate;
    std::atomic<bool> after = false;
    queue.post([&] { gate.pass(); });
    queue.post([&] { after = true; });
    ASSERT_TRUE(gate.holds(1));
    EXPECT_FALSE(queue.waitUntilIdle(Clock::now() + std::chrono::milliseconds(20)));
    EXPECT_FALSE(after) << "in order: not before the held job";
    gate.open();
    EXPECT_TRUE(queue.waitUntilIdle(ample()));
    EXPECT_TRUE(after);
}

TEST(JobQueue, AJobForLaterRunsOnceItsTimeHasCome) {
    JobQueue queue;
    std::atomic<bool> ran = false;
    const auto when = Clock::now() + std::chrono::milliseconds(30);
    queue.poster().postAt(when, [&] { ran = true; });
    EXPECT_TRUE(queue.waitUntilIdle(ample())) << "a job whose time has not come is not waited for";
    const bool ranEarly = ran;
    if (Clock::now() < when) {
        EXPECT_FALSE(ranEarly);
    }
    const auto deadline = ample();
    while (!ran && Clock::now() < deadline) queue.waitUntilIdle(Clock::now() + std::chrono::milliseconds(10));
    EXPECT_TRUE(ran);
}

TEST(JobQueue, ItsEndDropsJobsNotBegunAndLeavesARunningOneWithWhatItHolds) {
    Gate gate;
    auto held = std::make_shared<std::promise<void>>();
    std::future<void> wentOn = held->get_future();
    std::atomic<bool> dropped = true;
    {
        JobQueue queue;
        queue.post([&gate, held] {
            gate.pass();
            held->set_value();
        });
        queue.post([&] { dropped = false; });
        ASSERT_TRUE(gate.holds(1));
    }
    gate.open();
    EXPECT_EQ(wentOn.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the running job went on after the queue had gone";
    EXPECT_TRUE(dropped);
}

// A dropped job may hold the last hold on something whose end posts to the
// queue (a worker's tell of a late end): the queue's end must not deadlock on it.
TEST(JobQueue, ADroppedJobWhoseEndPostsDoesNotHoldUpTheQueuesEnd) {
    struct PostsAtItsEnd {
        explicit PostsAtItsEnd(JobQueue::Poster p) : poster(std::move(p)) {}
        JobQueue::Poster poster;
        ~PostsAtItsEnd() {
            poster.post([] {});
        }
    };
    // The held job outlives the queue: it keeps its gate.
    auto gate = std::make_shared<Gate>();
    auto queue = std::make_unique<JobQueue>();
    queue->post([gate] { gate->pass(); });
    queue->post([last = std::make_shared<PostsAtItsEnd>(queue->poster())] {});
    ASSERT_TRUE(gate->holds(1));
    auto ended = std::async(std::launch::async, [&queue] { queue.reset(); });
    const bool endedInTime = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    gate->open();
    EXPECT_TRUE(endedInTime) << "the queue's end deadlocked on a dropped job's end";
    if (!endedInTime) std::_Exit(1);  // the deadlocked thread can never be joined
}

// The crash guard stops the queue: the job running is waited for, within
// the deadline, and no job begins after it, not even one already due.
TEST(JobQueue, AStoppedQueueBeginsNoJobAndWaitsOnlyForTheRunningOne) {
    auto gate = std::make_shared<Gate>();
    JobQueue queue;
    const JobQueue::Poster poster = queue.poster();
    std::atomic<int> ranAfter = 0;
    queue.post([gate] { gate->pass(); });
    queue.post([&ranAfter] { ++ranAfter; });
    ASSERT_TRUE(gate->holds(1));
    EXPECT_FALSE(poster.stop(Clock::now() + std::chrono::milliseconds(50))) << "the running job still runs";
    auto stopped = std::async(std::launch::async, [&] { return poster.stop(ample()); });
    gate->open();
    EXPECT_TRUE(stopped.get());
    queue.post([&ranAfter] { ++ranAfter; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ranAfter, 0) << "a job began after the stop";
    EXPECT_TRUE(poster.stop(Clock::now())) << "nothing runs";
}

// Jobs for later are posted from several threads at once while the queue's
// thread takes those whose time has come: without the lock of postAt,
// ThreadSanitizer sees the posters race each other and the queue.
TEST(JobQueue, JobsForLaterPostedFromManyThreadsRunEachOnceInTheirTimesOrder) {
    constexpr int kPosters = 4, kJobs = 50;
    JobQueue queue;
    std::vector<std::vector<int>> ran(kPosters);  // touched by the queue's thread only until it is idle
    std::atomic<int> count = 0;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            const auto start = Clock::now();
            for (int i = 0; i < kJobs; ++i)
                queue.poster().postAt(start + std::chrono::microseconds(200 * i), [&, p, i] {
                    ran[p].push_back(i);
                    ++count;
                });
        });
    for (std::thread& t : posters) t.join();
    const auto deadline = ample();
    while (count < kPosters * kJobs && Clock::now() < deadline)
        queue.waitUntilIdle(Clock::now() + std::chrono::milliseconds(10));
    ASSERT_TRUE(queue.waitUntilIdle(ample()));
    for (int p = 0; p < kPosters; ++p) {
        ASSERT_EQ(ran[p].size(), static_cast<size_t>(kJobs)) << "poster " << p;
        for (int i = 0; i < kJobs; ++i) EXPECT_EQ(ran[p][i], i) << "poster " << p;
    }
}

}  // namespace
}  // namespace vorlen
