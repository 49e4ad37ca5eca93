// Jobs run on a few threads: each exactly once, all of them done when runJobs returns.
#include "foundation/ParallelJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

// The cases cover no jobs at all, fewer jobs than threads, many more jobs than threads, and thread
// counts of one and zero, which both have to run on the caller's thread.
TEST(ParallelJobs, EveryJobRunsOnceBeforeTheCallReturns) {
    const struct {
        int count, threads;
    } cases[] = {{0, 4}, {1, 8}, {3, 8}, {1000, 8}, {50, 1}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " jobs on " << c.threads << " threads");
        // The counters start at zero, so a skipped job leaves 0 and a repeated one 2 or more. They
        // are atomic because jobs may run at the same time.
        std::vector<std::atomic<int>> runs(c.count);
        std::atomic<int> elsewhere{0};
        const std::thread::id caller = std::this_thread::get_id();
        runJobs(c.count, c.threads, [&](int job) {
            ++runs[job];
            elsewhere += std::this_thread::get_id() != caller;
        });
        // The counters are read with no further waiting, so a job still pending after runJobs
        // returned could show up as wrong.
        int wrong = 0;
        for (const std::atomic<int>& count : runs)
            wrong += count != 1;
        EXPECT_EQ(wrong, 0);
        if (c.threads <= 1) {
            EXPECT_EQ(elsewhere, 0) << "one thread is the caller's own";
        }
    }
    EXPECT_GE(processorsUpTo(8), 1);
    EXPECT_LE(processorsUpTo(8), 8);
    EXPECT_EQ(processorsUpTo(1), 1);
}

TEST(ParallelJobs, AJobThatThrowsFailsTheRunWhileTheOthersStillRun) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        std::atomic<int> done{0};
        const bool completed = runJobs(20, threads, [&](int job) {
            if (job == 7)
                throw std::bad_alloc();
            ++done;
        });
        EXPECT_FALSE(completed);
        EXPECT_EQ(done, 19);
        // A run after the failed one succeeds, so the failure is not carried over.
        EXPECT_TRUE(runJobs(3, threads, [](int) {}));
    }
}
