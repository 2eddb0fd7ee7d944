/*
 * Checks, byte for byte, the tags that ArchiveObjectTable writes before objects in an Archive, and
 * how it reads them back. Classes and objects share one run of indices starting at 1: the first
 * object of a class writes a description and uses two indices, a later one writes a short tag
 * naming the class and uses one. A writing table and a reading table must therefore meet the same
 * objects in the same order to agree. The tests cover the word form, the longer form needed from
 * class index 0x7FFF, the limit on writing, and input the reader refuses.
 */
#include "platform/ArchiveObjectTable.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr ArchiveClass kA{"CPerson", 1};
constexpr ArchiveClass kB{"CPartner", 1};

// Takes ints so that byte lists can be written as plain literals; a value keeps only its low eight
// bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

} // namespace

// A new class is written as the word 0xFFFF, the schema, the length of the name and the name. A
// known class is the word 0x8000 plus its index, low byte first: 0x8001 comes out as 01 80. The
// second class is 0x8004, because indices 1 to 3 were taken when it was described.
TEST(ArchiveObjectTable, DescribesEachClassOnceAndCountsEveryIndex) {
    Archive ar;
    ArchiveObjectTable table;
    table.WriteObjectTag(ar, kA); // class 1, object 2
    table.WriteObjectTag(ar, kA); // object 3
    table.WriteObjectTag(ar, kB); // class 4, object 5
    table.WriteObjectTag(ar, kB); // object 6
    table.WriteObjectTag(ar, kA); // object 7
    std::vector<uint8_t> expected = Bytes({0xFF, 0xFF, 1, 0, 7, 0});
    expected.insert(expected.end(), {'C', 'P', 'e', 'r', 's', 'o', 'n', 0x01, 0x80});
    expected.insert(expected.end(), {0xFF, 0xFF, 1, 0, 8, 0});
    expected.insert(expected.end(),
                    {'C', 'P', 'a', 'r', 't', 'n', 'e', 'r', 0x04, 0x80, 0x01, 0x80});
    EXPECT_EQ(ar.Bytes(), expected);
    EXPECT_EQ(table.NextIndex(), 8u);

    // The reader has to count along with the writer: two classes and five objects bring it to the
    // same next index, 8.
    Archive in(ar.Bytes());
    ArchiveObjectTable reader;
    for (const ArchiveClass* c : {&kA, &kA, &kB, &kB, &kA})
        reader.ReadObjectTag(in, *c);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(reader.NextIndex(), 8u);
}

// A table with a limit hands out indices up to limit - 1 and throws for the object that would get
// the limit itself. With 0x8003, the first 0x8001 calls use up indices 1 to 0x8002, as the first
// call takes two, and the next call throws.
TEST(ArchiveObjectTable, WritingStopsBeforeTheTablesLimit) {
    for (uint32_t limit : {ArchiveObjectTable::kOldMaxWriteIndex, uint32_t{0x8003}}) {
        Archive ar;
        ArchiveObjectTable table(limit);
        for (uint32_t i = 0; i + 2 < limit; ++i) // class 1 and objects 2..limit-1
            table.WriteObjectTag(ar, kA);
        try {
            table.WriteObjectTag(ar, kA);
            ADD_FAILURE() << limit << ": no error";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause(), ArchiveException::tooManyObjects);
        }
    }
    EXPECT_EQ(ArchiveObjectTable::kMaxWriteIndex, 0x3FFFFFFEu);
}

TEST(ArchiveObjectTable, ClassIndicesFrom0x7FFFTakeTheBigTag) {
    Archive ar;
    ArchiveObjectTable table;
    for (int i = 0; i < 0x7FFD; ++i) // class 1 and objects 2..0x7FFE
        table.WriteObjectTag(ar, kA);
    // Only the bytes from here on are compared as a whole; those before are one description and
    // then the word 0x8001 over and over.
    const size_t before = ar.Bytes().size();
    table.WriteObjectTag(ar, kB); // class 0x7FFF, object 0x8000
    table.WriteObjectTag(ar, kB); // object 0x8001
    table.WriteObjectTag(ar, kA); // object 0x8002: class 1 keeps the word form
    std::vector<uint8_t> tail(ar.Bytes().begin() + static_cast<std::ptrdiff_t>(before),
                              ar.Bytes().end());
    std::vector<uint8_t> expected =
        Bytes({0xFF, 0xFF, 1, 0, 8, 0, 'C', 'P', 'a', 'r', 't', 'n', 'e', 'r'});
    // In the word form class 0x7FFF would be 0xFFFF, which already announces a new class. Its tag
    // is therefore the word 0x7FFF followed by the double word 0x80007FFF, giving FF 7F and then
    // FF 7F 00 80.
    expected.insert(expected.end(), {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x80});
    EXPECT_EQ(tail, expected);
    // Below the big form, every tag is the word it always was.
    EXPECT_EQ(ar.Bytes()[before - 2], 0x01);
    EXPECT_EQ(ar.Bytes()[before - 1], 0x80);

    Archive in(ar.Bytes());
    ArchiveObjectTable reader;
    for (int i = 0; i < 0x7FFD; ++i)
        reader.ReadObjectTag(in, kA);
    for (const ArchiveClass* c : {&kB, &kB, &kA})
        reader.ReadObjectTag(in, *c);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(reader.NextIndex(), 0x8003u);
}

// The writer uses the word form for class 1, but the reader must take FF 7F 01 00 00 80 as the
// same class. One class and three objects leave 5 as the next index.
TEST(ArchiveObjectTable, ASmallClassIndexReadsInTheBigFormToo) {
    Archive in(Bytes({0xFF, 0xFF, 1,    0,    7, 0, 'C', 'P',  'e',  'r', 's',
                      'o',  'n',  0xFF, 0x7F, 1, 0, 0,   0x80, 0x01, 0x80}));
    ArchiveObjectTable table;
    for (int i = 0; i < 3; ++i)
        table.ReadObjectTag(in, kA);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(table.NextIndex(), 5u);
}

// Each case begins with one good object, so that index 1 is a class and index 2 an object, and
// goes on with a second tag that must fail. Index 2 is refused as a reference even though that
// object exists.
TEST(ArchiveObjectTable, ReaderRefusesWhatTheFileMayNotHold) {
    const std::vector<uint8_t> person =
        Bytes({0xFF, 0xFF, 1, 0, 7, 0, 'C', 'P', 'e', 'r', 's', 'o', 'n'});
    auto after = [&](std::initializer_list<int> tail) {
        std::vector<uint8_t> b = person;
        for (int v : tail)
            b.push_back(static_cast<uint8_t>(v));
        return b;
    };
    // The cause tells which check came first. The name of 64 bytes has no bytes behind its length,
    // yet gives badClass and not endOfFile, so the length is judged before the name is read.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ArchiveException::Cause cause;
    } cases[] = {
        {"null reference", after({0x00, 0x00}), ArchiveException::badIndex},
        {"back reference", after({0x02, 0x00}), ArchiveException::badIndex},
        {"big tag cut short", after({0xFF, 0x7F, 0x01, 0x00}), ArchiveException::endOfFile},
        {"big null reference", after({0xFF, 0x7F, 0, 0, 0, 0}), ArchiveException::badIndex},
        {"big back reference", after({0xFF, 0x7F, 2, 0, 0, 0}), ArchiveException::badIndex},
        {"big class tag of an object", after({0xFF, 0x7F, 2, 0, 0, 0x80}),
         ArchiveException::badIndex},
        {"big class tag never described", after({0xFF, 0x7F, 0, 0, 1, 0x80}),
         ArchiveException::badIndex},
        {"big class tag 0", after({0xFF, 0x7F, 0, 0, 0, 0x80}), ArchiveException::badIndex},
        {"class tag of an object", after({0x02, 0x80}), ArchiveException::badIndex},
        {"class tag never described", after({0x09, 0x80}), ArchiveException::badIndex},
        {"class tag 0", after({0x00, 0x80}), ArchiveException::badIndex},
        {"another class", after({0xFF, 0xFF, 1, 0, 8, 0, 'C', 'P', 'a', 'r', 't', 'n', 'e', 'r'}),
         ArchiveException::badClass},
        {"unknown class", after({0xFF, 0xFF, 1, 0, 6, 0, 'C', 'T', 'h', 'i', 'n', 'g'}),
         ArchiveException::badClass},
        {"class name of 64 bytes", after({0xFF, 0xFF, 1, 0, 64, 0}), ArchiveException::badClass},
        {"schema 2", after({0xFF, 0xFF, 2, 0, 7, 0, 'C', 'P', 'e', 'r', 's', 'o', 'n'}),
         ArchiveException::badSchema},
        {"name cut short", after({0xFF, 0xFF, 1, 0, 7, 0, 'C', 'P'}), ArchiveException::endOfFile},
        {"tag cut short", after({0x01}), ArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        Archive in(c.bytes);
        ArchiveObjectTable table;
        table.ReadObjectTag(in, kA); // the first object, described
        try {
            table.ReadObjectTag(in, kA);
            // Records the miss without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.what;
        }
    }
}
