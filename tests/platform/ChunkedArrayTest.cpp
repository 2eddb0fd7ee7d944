/*
 * Checks that a ChunkedArray gives the same contents as a plain vector after the same insertions,
 * wherever they fall.
 */
#include "platform/ChunkedArray.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The same insertions into a plain vector and a chunked array; both must hold the same.
void Replay(const char* what, size_t count, size_t (*where)(std::mt19937&, size_t)) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 rng(11);
    std::vector<int> plain;
    ChunkedArray<int> chunked;
    for (size_t i = 0; i < count; ++i) {
        // The position may equal the size, which means appending; anything larger would be outside
        // the vector.
        const size_t at = where(rng, plain.size());
        plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), static_cast<int>(i));
        chunked.insert(at, static_cast<int>(i));
    }
    ASSERT_EQ(chunked.size(), plain.size()) << what;
    EXPECT_EQ(chunked.ToVector(), plain) << what;
    // Access by index has to find the right chunk by itself, so it is checked apart from ToVector.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(chunked[i], plain[i]) << what << " at " << i;
}

} // namespace

TEST(ChunkedArray, HoldsWhatAVectorWouldAcrossManyChunks) {
    const size_t n = 5 * ChunkedArray<int>::kChunkLimit + 17;
    Replay("append", n, [](std::mt19937&, size_t size) { return size; });
    Replay("front", n, [](std::mt19937&, size_t) { return size_t{0}; });
    Replay("middle", n, [](std::mt19937&, size_t size) { return size / 2; });
    // The + 1 allows the end as a position and avoids a remainder by zero while the array is
    // empty.
    Replay("anywhere", n, [](std::mt19937& rng, size_t size) { return rng() % (size + 1); });
}

TEST(ChunkedArray, StartsEmptyAndClears) {
    ChunkedArray<int> a;
    EXPECT_TRUE(a.empty());
    a.insert(0, 1);
    a.insert(0, 2);
    EXPECT_EQ(a.ToVector(), (std::vector<int>{2, 1}));
    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.ToVector(), std::vector<int>{});
}
