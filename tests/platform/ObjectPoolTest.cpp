#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr size_t kSize = 144;

// Each object is filled with a byte of its own, and must still hold it when it is freed.
void Fill(void* p, unsigned char mark) {
    std::memset(p, mark, kSize);
}
bool Holds(const void* p, unsigned char mark) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < kSize; ++i)
        if (bytes[i] != mark)
            return false;
    return true;
}

} // namespace

// A database of many persons fills several slabs; when it is freed they go back to the system,
// all but one, and the room of objects freed is used again before a slab is added.
TEST(ObjectPool, GivesEmptySlabsBackAndUsesFreedRoomFirst) {
    ObjectPool pool(kSize);
    std::vector<void*> objects;
    std::set<uintptr_t> seen;
    for (size_t i = 0; i < 30000; ++i) {
        void* p = pool.Allocate();
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        ASSERT_TRUE(seen.insert(reinterpret_cast<uintptr_t>(p)).second) << "handed out twice";
        Fill(p, static_cast<unsigned char>(i));
        objects.push_back(p);
    }
    const size_t slabs = pool.SlabCount();
    EXPECT_GT(slabs, 3u);
    for (size_t i = 0; i < objects.size(); ++i)
        ASSERT_TRUE(Holds(objects[i], static_cast<unsigned char>(i))) << i;

    // Every other object freed and made again: no slab is added.
    for (size_t i = 0; i < objects.size(); i += 2)
        pool.Free(objects[i]);
    for (size_t i = 0; i < objects.size(); i += 2)
        objects[i] = pool.Allocate();
    EXPECT_EQ(pool.SlabCount(), slabs);

    for (void* p : objects)
        pool.Free(p);
    EXPECT_EQ(pool.SlabCount(), 1u);
    void* again = pool.Allocate();
    EXPECT_NE(again, nullptr);
    pool.Free(again);
}

// The import makes persons on several threads and the freeing thread lets them go.
TEST(ObjectPool, ThreadsTakeAndGiveBackWithoutSharingAnObject) {
    ObjectPool pool(kSize);
    std::vector<std::thread> threads;
    std::vector<int> faults(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, &faults, t] {
            std::vector<void*> mine;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 1000; ++i) {
                    void* p = pool.Allocate();
                    Fill(p, static_cast<unsigned char>(t + 1));
                    mine.push_back(p);
                }
                for (size_t i = 0; i < mine.size(); i += 2) {
                    faults[static_cast<size_t>(t)] +=
                        !Holds(mine[i], static_cast<unsigned char>(t + 1));
                    pool.Free(mine[i]);
                }
                std::vector<void*> kept;
                for (size_t i = 1; i < mine.size(); i += 2)
                    kept.push_back(mine[i]);
                mine.swap(kept);
            }
            for (void* p : mine) {
                faults[static_cast<size_t>(t)] += !Holds(p, static_cast<unsigned char>(t + 1));
                pool.Free(p);
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(faults, std::vector<int>(4, 0));
    EXPECT_EQ(pool.SlabCount(), 1u);
}

// A pool whose threads take a few objects at a time (the persons'): no object is handed out
// twice, and what a thread took and did not hand out goes back when it ends.
TEST(ObjectPool, ThreadsThatTakeAFewAtATimeGiveBackWhatTheyKeptWhenTheyEnd) {
    static ObjectPool* const pool = new ObjectPool(kSize, true); // lives as long as the program
    std::vector<std::vector<void*>> made(6);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < made.size(); ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < 5001; ++i) { // not a multiple of what is taken at a time
                void* p = pool->Allocate();
                Fill(p, static_cast<unsigned char>(t + 1));
                made[t].push_back(p);
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::set<void*> seen;
    for (size_t t = 0; t < made.size(); ++t)
        for (void* p : made[t]) {
            ASSERT_TRUE(seen.insert(p).second) << "handed out twice";
            ASSERT_TRUE(Holds(p, static_cast<unsigned char>(t + 1)));
        }
    for (const std::vector<void*>& objects : made)
        for (void* p : objects)
            pool->Free(p);
    EXPECT_EQ(pool->SlabCount(), 1u);
}
