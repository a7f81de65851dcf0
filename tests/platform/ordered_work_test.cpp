// Jobs done on threads of their own are taken in the order they were given, whichever
// ends first, and those not taken are given back as they were.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/ordered_work.h"

namespace velmo {
namespace {

// A job that takes longer the earlier it is given, so later jobs end first.
int SlowSquare(int& job) {
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (20 - job % 20)));
    return job * job;
}

TEST(OrderedWork, ResultsComeInTheOrderTheJobsWereGiven) {
    for (unsigned workers : {1u, 4u}) {
        OrderedWork<int, int> work(workers, SlowSquare);
        std::vector<int> taken;
        int given = 0;
        for (; given < 8; ++given)
            work.Give(given);
        while (work.Waiting() > 0) {
            auto [job, result] = work.TakeOldest();
            EXPECT_EQ(result, job * job);
            taken.push_back(job);
            if (given < 40)
                work.Give(given++);
        }
        ASSERT_EQ(taken.size(), 40u) << workers << " workers";
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(taken[static_cast<size_t>(i)], i) << workers << " workers";
    }
}

TEST(OrderedWork, TheJobsNotTakenAreGivenBackInTurnAndUnchanged) {
    std::atomic<int> done = 0;
    OrderedWork<int, int> work(2, [&](int& job) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++done;
        return -job;
    });
    for (int i = 0; i < 30; ++i)
        work.Give(i);
    EXPECT_EQ(work.TakeOldest().second, 0);
    const std::vector<int> back = work.TakeBackJobs();
    ASSERT_EQ(back.size(), 29u);
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i], static_cast<int>(i) + 1);
    EXPECT_EQ(work.Waiting(), 0u);
    // Jobs begun were finished; the rest are never begun.
    const int doneThen = done;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(done, doneThen);
}

TEST(OrderedWork, DroppingTheWorkWithJobsWaitingEndsItsThreads) {
    std::atomic<int> done = 0;
    {
        OrderedWork<int, int> work(3, [&](int& job) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++done;
            return job;
        });
        for (int i = 0; i < 100; ++i)
            work.Give(i);
    }
    // Only the jobs begun before were done: all of them would take 0.7 s.
    EXPECT_LT(done, 100);
}

}  // namespace
}  // namespace velmo
