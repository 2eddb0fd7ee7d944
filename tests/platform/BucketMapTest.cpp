#include "platform/BucketMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const BucketMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& e : map)
        keys.push_back(e.key());
    return keys;
}

} // namespace

TEST(BucketMap, HashRunsOverSignedWindows1252Bytes) {
    struct Case {
        const char* key;
        uint16_t hash;
    } cases[] = {
        {"", 0},
        {"A", 65},
        {"AB", 2211},
        {"John Smith", 8852},
        {"Ann Mitchell", 44271}, // wraps past 16 bits
        {"Müller", 59448},       // ü is the byte 0xFC, taken as -4
        {"€", 65408},            // 0x80 in Windows-1252
        {"Łukasz", 25364},       // no Windows-1252 form: its UTF-8 bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(BucketMapHash(c.key), c.hash) << c.key;
}

TEST(BucketMap, WalksBucketsInOrderNewestFirstWithinABucket) {
    // Buckets: "AB" 1, "Zoë" 8, "John Smith" 12, "A" 14, "Müller" 16; "é" is 12 as well.
    BucketMap<int> map;
    for (const char* key : {"Müller", "A", "John Smith", "AB", "Zoë", "é"})
        map.SetAt(key, 1);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"AB", "Zoë", "é", "John Smith", "A", "Müller"}));

    map.SetAt("John Smith", 7); // replacing keeps the place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"AB", "Zoë", "é", "John Smith", "A", "Müller"}));
    EXPECT_EQ(*map.Lookup("John Smith"), 7);

    EXPECT_TRUE(map.RemoveKey("é"));
    EXPECT_FALSE(map.RemoveKey("é"));
    EXPECT_EQ(map.Lookup("é"), nullptr);
    map.SetAt("é", 2); // back in at the front of its bucket
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"AB", "Zoë", "é", "John Smith", "A", "Müller"}));
    EXPECT_EQ(map.Take("John Smith"), std::optional<int>(7));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"AB", "Zoë", "é", "A", "Müller"}));
    EXPECT_EQ(map.size(), 5u);

    map.RemoveAll();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(BucketMap, BucketByBucketTheValuesComeInTheWalkingOrder) {
    BucketMap<int> map;
    for (int i = 0; i < 300; ++i)
        map.SetAt("K" + std::to_string(i), i);
    for (int i = 0; i < 300; i += 15) // few enough to leave their places as holes
        ASSERT_TRUE(map.RemoveKey("K" + std::to_string(i)));
    map.SetAt("K0", 0);
    std::vector<int> walked, byBucket;
    for (const auto& e : map)
        walked.push_back(e.value);
    for (unsigned b = 0; b < BucketMap<int>::kBuckets; ++b) {
        const size_t before = byBucket.size();
        map.ForEachInBucket(b, [&](int value) { byBucket.push_back(value); });
        EXPECT_LE(byBucket.size() - before, map.BucketPlaces(b));
    }
    EXPECT_EQ(byBucket, walked);
}

TEST(BucketMap, KeysAreExactBytes) {
    BucketMap<int> map;
    map.SetAt("ann", 1);
    map.SetAt(std::string("a\0b", 3), 2);
    EXPECT_EQ(map.Lookup("Ann"), nullptr);
    EXPECT_EQ(*map.Lookup(std::string_view("a\0b", 3)), 2);
    EXPECT_EQ(map.Lookup("a"), nullptr);
}

TEST(BucketMap, ManyKeysKeepTheBucketOrder) {
    BucketMap<int> map;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        map.SetAt("Person " + std::to_string(i), i);
    ASSERT_EQ(map.size(), static_cast<size_t>(n));
    unsigned lastBucket = 0;
    int lastInBucket = n;
    size_t seen = 0;
    for (const auto& e : map) {
        unsigned bucket = BucketMapHash(e.key()) % 17;
        ASSERT_GE(bucket, lastBucket);
        if (bucket != lastBucket)
            lastInBucket = n;
        ASSERT_LT(e.value, lastInBucket) << "newest first within a bucket";
        lastBucket = bucket;
        lastInBucket = e.value;
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<size_t>(n));
    EXPECT_EQ(*map.Lookup("Person 4711"), 4711);
}

TEST(BucketMap, RemovingManyKeysKeepsTheOrderOfTheRest) {
    BucketMap<int> all, kept;
    for (int i = 0; i < 5000; ++i) {
        all.SetAt("K" + std::to_string(i), i);
        if (i % 3 == 0)
            kept.SetAt("K" + std::to_string(i), i);
    }
    for (int i = 0; i < 5000; ++i) {
        if (i % 3 != 0) {
            ASSERT_TRUE(all.RemoveKey("K" + std::to_string(i)));
        }
    }
    EXPECT_EQ(Keys(all), Keys(kept));
    EXPECT_EQ(*all.Lookup("K2997"), 2997);
    all.SetAt("K1", 1);
    kept.SetAt("K1", 1);
    EXPECT_EQ(Keys(all), Keys(kept));
}

TEST(BucketMap, TryInsertStoresOnlyANewKeyAndKeepsTheOrder) {
    BucketMap<int> tried, set;
    for (const char* key : {"John Smith", "Ann Mitchell", "A", "AB"}) {
        int value = 1;
        EXPECT_TRUE(tried.TryInsert(key, value).second);
        set.SetAt(key, 1);
    }
    int other = 2;
    auto [stored, isNew] = tried.TryInsert("A", other);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(*stored, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(Keys(tried), Keys(set));
}

TEST(BucketMap, AKeyPutBackAtItsPlaceWalksWhereItDid) {
    // 600 keys, some 35 to a bucket; keys taken from the oldest, the newest and the middle of
    // their buckets, put back one at a time and in the reverse order of taking, with enough
    // other keys gone in between that the buckets have been compacted.
    BucketMap<int> map;
    for (int i = 0; i < 600; ++i)
        map.SetAt("K" + std::to_string(i), i);
    const std::vector<std::string> before = Keys(map);

    for (const std::string& key : before) {
        const size_t place = map.PlaceOf(key);
        std::optional<int> value = map.Take(key);
        ASSERT_TRUE(value);
        map.InsertAt(key, *value, place);
        ASSERT_EQ(Keys(map), before) << key;
    }

    std::vector<std::pair<std::string, size_t>> taken;
    for (size_t i = 0; i < before.size(); i += 3) {
        taken.emplace_back(before[i], map.PlaceOf(before[i]));
        map.RemoveKey(before[i]);
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        map.InsertAt(it->first, 0, it->second);
    EXPECT_EQ(Keys(map), before);

    const uint64_t version = map.Version();
    map.InsertAt(before[0], 5, 0);
    EXPECT_EQ(*map.Lookup(before[0]), 5);
    EXPECT_EQ(map.Version(), version) << "an existing key only takes the value";
    EXPECT_EQ(Keys(map), before);
    // A place past the bucket's keys makes the newest, as SetAt of a new key does.
    map.RemoveKey("K7");
    map.InsertAt("K7", 7, 1000);
    BucketMap<int> newest;
    for (int i = 0; i < 600; ++i)
        if (i != 7)
            newest.SetAt("K" + std::to_string(i), i);
    newest.SetAt("K7", 7);
    EXPECT_EQ(Keys(map), Keys(newest));
}

// Keys coming and going by the thousand, each lookup checked against a plain set of the keys
// that should be there: the index closes the gap a removed key leaves without losing a key
// filed behind it, and hands a freed entry to the next key.
TEST(BucketMap, FindsEveryKeyThatIsThereAfterManyComeAndGo) {
    BucketMap<int> map;
    std::vector<bool> present(3000, false);
    auto key = [](int i) { return "N" + std::to_string(i); };
    for (int round = 0; round < 4; ++round) {
        for (int i = round; i < 3000; i += 2) {
            map.SetAt(key(i), i);
            present[static_cast<size_t>(i)] = true;
        }
        for (int i = round; i < 3000; i += 3) {
            EXPECT_EQ(map.RemoveKey(key(i)), present[static_cast<size_t>(i)]) << key(i);
            present[static_cast<size_t>(i)] = false;
        }
        size_t count = 0;
        for (int i = 0; i < 3000; ++i) {
            const int* value = map.Lookup(key(i));
            ASSERT_EQ(value != nullptr, present[static_cast<size_t>(i)]) << key(i);
            if (value) {
                EXPECT_EQ(*value, i);
                ++count;
            }
        }
        EXPECT_EQ(map.size(), count);
        EXPECT_EQ(static_cast<size_t>(std::distance(map.begin(), map.end())), count);
    }
}
