#include "gedcom/TextIndex.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextIndex, FindsEveryKeyAcrossGrowthAndKeepsTheFirstValueOnInsert) {
    TextIndex<int> index;
    EXPECT_EQ(index.Find("none"), nullptr);
    for (int i = 0; i < 5000; ++i) {
        const std::string key =
            i % 2 ? "I" + std::to_string(i) : std::string(40, 'k') + std::to_string(i);
        EXPECT_TRUE(index.Insert(key, i).second);
    }
    EXPECT_EQ(index.Size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const std::string key =
            i % 2 ? "I" + std::to_string(i) : std::string(40, 'k') + std::to_string(i);
        ASSERT_NE(index.Find(key), nullptr) << key;
        EXPECT_EQ(*index.Find(key), i);
    }
    auto [value, isNew] = index.Insert("I1", 99);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(*value, 1);
    EXPECT_FALSE(index.Put("I1", 99));
    EXPECT_EQ(*index.Find("I1"), 99);
    EXPECT_TRUE(index.Put("", 7)); // the empty key is a key like any other
    EXPECT_EQ(*index.Find(""), 7);
    EXPECT_EQ(index.Find("I2"), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find("I1"), nullptr);
    EXPECT_EQ(index.Size(), 0u);
}
