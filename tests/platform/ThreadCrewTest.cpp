#include "platform/ThreadCrew.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Step after step, each run of each step is done exactly once, also with fewer or more runs
// than the crew has threads, and with no threads at all.
TEST(ThreadCrew, DoesEveryRunOfEveryStepOnce) {
    for (size_t threads : {0, 1, 3, 7}) {
        ThreadCrew crew(threads);
        for (size_t runs : {0, 1, 2, 4, 8, 9, 20, 1, 5}) {
            std::vector<std::atomic<int>> done(runs);
            crew.Run(runs, [&](size_t r) { ++done[r]; });
            for (size_t r = 0; r < runs; ++r)
                ASSERT_EQ(done[r].load(), 1) << threads << " threads, run " << r << " of " << runs;
        }
    }
}

// A failure is thrown once every run has ended (they use what the caller holds), the lowest
// run's first; the crew goes on working after it.
TEST(ThreadCrew, ThrowsTheLowestFailureAfterEveryRunAndGoesOn) {
    ThreadCrew crew(3);
    for (int step = 0; step < 3; ++step) {
        std::atomic<int> ended{0};
        try {
            crew.Run(6, [&](size_t r) {
                ++ended;
                if (r == 2 || r == 4)
                    throw std::runtime_error("run " + std::to_string(r));
            });
            FAIL() << "no failure thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "run 2");
        }
        EXPECT_EQ(ended.load(), 6);
        std::atomic<int> again{0};
        crew.Run(4, [&](size_t) { ++again; });
        EXPECT_EQ(again.load(), 4);
    }
}

} // namespace
