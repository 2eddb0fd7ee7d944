#include "gedcom/TextIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Short and long keys, many of them, so that the table grows several times and keys meet in
// the same neighbourhood of slots.
std::vector<std::string> ManyKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i)
        keys.push_back(i % 2 ? "I" + std::to_string(i) : std::string(40, 'k') + std::to_string(i));
    return keys;
}

template <typename Key> void FindsEveryKeyAcrossGrowth(typename TextIndex<int, Key>::Fill fill) {
    const std::vector<std::string> keys = ManyKeys();
    TextIndex<int, Key> index(fill);
    EXPECT_EQ(index.Find("none"), nullptr);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(index.Insert(keys[i], static_cast<int>(i)).second);
    EXPECT_EQ(index.Size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_NE(index.Find(keys[i]), nullptr) << keys[i];
        EXPECT_EQ(*index.Find(keys[i]), static_cast<int>(i));
    }
    // Keys that are not there, though they share beginnings and lengths with those that are.
    for (const std::string& missing :
         std::vector<std::string>{"I2", "I10000", "I", std::string(40, 'k') + "1"})
        EXPECT_EQ(index.Find(missing), nullptr) << missing;
    auto [value, isNew] = index.Insert("I1", 99);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(*value, 1);
    EXPECT_FALSE(index.Put("I1", 99));
    EXPECT_EQ(*index.Find("I1"), 99);
    EXPECT_TRUE(index.Put("", 7)); // the empty key is a key like any other
    EXPECT_EQ(*index.Find(""), 7);
    index.Clear();
    EXPECT_EQ(index.Find("I1"), nullptr);
    EXPECT_EQ(index.Size(), 0u);
}

} // namespace

TEST(TextIndex, FindsEveryKeyAcrossGrowthAndKeepsTheFirstValueOnInsert) {
    FindsEveryKeyAcrossGrowth<std::string>(TextIndex<int>::Fill::half);
    FindsEveryKeyAcrossGrowth<std::string>(TextIndex<int>::Fill::dense);
    FindsEveryKeyAcrossGrowth<std::string_view>(TextIndex<int, std::string_view>::Fill::half);
    FindsEveryKeyAcrossGrowth<std::string_view>(TextIndex<int, std::string_view>::Fill::dense);
}

TEST(TextIndex, ATableMadeReadyBeforeItIsFilledHoldsItsKeysAsAnyOther) {
    // Large enough to come straight from the system.
    std::vector<std::string> keys;
    for (int i = 0; i < 60000; ++i)
        keys.push_back("@I" + std::to_string(i) + "@");
    TextIndex<int, std::string_view> index(TextIndex<int, std::string_view>::Fill::dense);
    index.Reserve(keys.size());
    index.PrepareForFilling();
    EXPECT_EQ(index.Find("@I1@"), nullptr);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(index.Insert(keys[i], static_cast<int>(i)).second);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(*index.Find(keys[i]), static_cast<int>(i));
    EXPECT_EQ(index.Find("@I60000@"), nullptr);
}
