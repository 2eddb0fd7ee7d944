// Lists filled on several threads at once move the process-wide revision on once a batch: an
// index that compares revisions must still see that something changed, and nothing else.
#include "records/AncestorList.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(AncestorListBatch, ChangesInABatchMoveTheRevisionOnOnceWhenItEnds) {
    AncestorList list;
    uint64_t before = AncestorList::Revision();
    {
        AncestorList::ChangeBatch batch;
        list.push_back("Ann Lee");
        {
            AncestorList::ChangeBatch inner;
            list.push_back("Bob Lee");
        }
        EXPECT_EQ(AncestorList::Revision(), before) << "an inner batch's end is not the end";
    }
    EXPECT_EQ(AncestorList::Revision(), before + 1);

    before = AncestorList::Revision();
    { AncestorList::ChangeBatch nothingChanged; }
    EXPECT_EQ(AncestorList::Revision(), before);

    list.push_back("Cy Lee"); // outside a batch, as ever
    EXPECT_EQ(AncestorList::Revision(), before + 1);
}

TEST(AncestorListBatch, EachThreadsBatchIsItsOwn) {
    const uint64_t before = AncestorList::Revision();
    std::vector<AncestorList> lists(4);
    std::vector<std::thread> threads;
    for (AncestorList& list : lists)
        threads.emplace_back([&list] {
            AncestorList::ChangeBatch batch;
            for (int i = 0; i < 1000; ++i)
                list.push_back("Name " + std::to_string(i));
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(AncestorList::Revision(), before + lists.size());
    for (const AncestorList& list : lists)
        EXPECT_EQ(list.size(), 1000u);
}
