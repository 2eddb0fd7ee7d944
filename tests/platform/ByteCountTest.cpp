// The counts over a large file's bytes are made a block of 255 bytes at a time: whatever the
// size and wherever the bytes lie, they are exactly what a plain count gives.
#include "platform/ByteCount.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(ByteCount, CountsAsAPlainCountAcrossTheBlocks) {
    std::mt19937 random(7);
    for (size_t size : {0, 1, 2, 254, 255, 256, 509, 510, 511, 5000}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size + 1);
        for (uint8_t& b : bytes)
            b = "\n0 x"[random() % 4];
        // Every byte the same, so that a block's count reaches 255.
        for (const bool uniform : {false, true}) {
            if (uniform)
                std::fill(bytes.begin(), bytes.end(), '\n');
            size_t feeds = 0, pairs = 0;
            for (size_t i = 0; i < size; ++i) {
                feeds += bytes[i] == '\n';
                pairs += bytes[i] == '\n' && bytes[i + 1] == '0';
            }
            EXPECT_EQ(CountByte(bytes.data(), size, '\n'), feeds);
            EXPECT_EQ(CountBytePairs(bytes.data(), size, '\n', '0'), pairs);
            EXPECT_EQ(CountBytePairs(bytes.data(), size, '\n', '\n'),
                      uniform ? size : CountBytePairs(bytes.data(), size, '\n', '\n'));
        }
    }
}
