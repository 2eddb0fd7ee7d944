#include "platform/ArchiveObjectTable.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr ArchiveClass kA{"CPerson", 1};
constexpr ArchiveClass kB{"CPartner", 1};

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

} // namespace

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

    Archive in(ar.Bytes());
    ArchiveObjectTable reader;
    for (const ArchiveClass* c : {&kA, &kA, &kB, &kB, &kA})
        reader.ReadObjectTag(in, *c);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(reader.NextIndex(), 8u);
}

TEST(ArchiveObjectTable, WritingStopsBeforeIndex16383) {
    Archive ar;
    ArchiveObjectTable table;
    for (int i = 0; i < 16381; ++i) // class 1 and objects 2..16382
        table.WriteObjectTag(ar, kA);
    try {
        table.WriteObjectTag(ar, kA);
        FAIL() << "no error";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::tooManyObjects);
    }
}

TEST(ArchiveObjectTable, ReaderRefusesWhatTheFileMayNotHold) {
    const std::vector<uint8_t> person =
        Bytes({0xFF, 0xFF, 1, 0, 7, 0, 'C', 'P', 'e', 'r', 's', 'o', 'n'});
    auto after = [&](std::initializer_list<int> tail) {
        std::vector<uint8_t> b = person;
        for (int v : tail)
            b.push_back(static_cast<uint8_t>(v));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ArchiveException::Cause cause;
    } cases[] = {
        {"null reference", after({0x00, 0x00}), ArchiveException::badIndex},
        {"back reference", after({0x02, 0x00}), ArchiveException::badIndex},
        {"0x7FFF", after({0xFF, 0x7F}), ArchiveException::badIndex},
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
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.what;
        }
    }
}
