#include "platform/PageRelease.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

TEST(PageRelease, GivesBackTheWholePagesInsideAndKeepsTheBytesAtTheEdges) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::unique_ptr<uint8_t, decltype(&std::free)> block(
        static_cast<uint8_t*>(std::aligned_alloc(page, 5 * page)), &std::free);
    ASSERT_NE(block, nullptr);
    uint8_t* bytes = block.get();
    std::memset(bytes, 'x', 5 * page);

    // From inside the first page to inside the last: pages 1 to 3 are whole.
    ReleasePages({bytes + 100, 4 * page});
    for (size_t i = 0; i < 5 * page; ++i) {
        const bool released = i >= page && i < 4 * page;
        ASSERT_EQ(bytes[i], released ? 0 : 'x') << i;
    }

    // Less than a page, or nothing, gives nothing back.
    std::memset(bytes, 'x', 5 * page);
    ReleasePages({bytes + 1, page});
    ReleasePages({bytes + page, 0});
    for (size_t i = 0; i < 5 * page; ++i)
        ASSERT_EQ(bytes[i], 'x') << i;
}
