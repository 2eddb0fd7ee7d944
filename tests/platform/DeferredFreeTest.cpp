/*
 * Checks that objects handed to DeferredFree are destroyed on another thread, and that Wait
 * returns only after that.
 */
#include "platform/DeferredFree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Watched {
    std::atomic<int>* freed;
    std::thread::id* where;
    explicit Watched(std::atomic<int>& f, std::thread::id& w) : freed(&f), where(&w) {}
    // The source gives up its counter, so emptied objects left behind by moves are not counted and
    // five objects give exactly 5.
    Watched(Watched&& other) noexcept
        : freed(std::exchange(other.freed, nullptr)), where(other.where) {}
    ~Watched() {
        if (freed) {
            *where = std::this_thread::get_id();
            ++*freed;
        }
    }
};

} // namespace

TEST(DeferredFreeTest, FreesEverythingHandedOverOnAnotherThreadBeforeWaitReturns) {
    std::atomic<int> freed{0};
    std::thread::id where;
    std::vector<int> big(100000, 7);
    for (int i = 0; i < 5; ++i)
        DeferredFree::Later(Watched(freed, where));
    DeferredFree::Later(std::move(big));
    DeferredFree::Wait();
    EXPECT_EQ(freed.load(), 5);
    // The id is not atomic, so it is read only after Wait.
    EXPECT_NE(where, std::this_thread::get_id());
}
