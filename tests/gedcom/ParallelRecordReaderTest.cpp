#include "gedcom/ParallelRecordReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <thread>

// The takers stop at the trailer and leave, while the reading threads are still busy with the
// pieces after it: the pieces they are reading must stay theirs until they are done.
TEST(ParallelRecordReader, TakersThatLeaveAtTheTrailerLetGoOfNoPieceStillBeingRead) {
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    const size_t from = text.size();
    text += "0 @I0@ INDI\n1 NAME First /One/\n0 TRLR\n";
    for (int i = 1; i < 20000; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Later /One/\n1 SEX M\n";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                         text.size());
    for (int round = 0; round < 40; ++round) {
        ParallelRecordReader reader(bytes, from, 8192, 4, ParallelRecordReader::Settings{}, 2);
        size_t individuals[2] = {0, 0};
        auto take = [&](size_t taker) {
            while (ParallelRecordReader::Piece* piece = reader.Next(taker))
                for (const GedcomRecord& record : piece->records)
                    individuals[taker] += std::holds_alternative<ParsedIndividual>(record.what);
            reader.Leave(taker);
        };
        std::thread other(take, 1);
        take(0);
        other.join();
        EXPECT_EQ(individuals[0], 1u);
        EXPECT_EQ(individuals[1], 1u);
    }
}
