#pragma once
// The object tags of the archive: the framework's way of writing objects with their class.
//
// One index counter per file, starting at 1, counts class descriptions and objects in the order
// they appear. The first object of a class is preceded by 0xFFFF, the schema, the length of the
// class name and the name; the class takes the next index, the object the one after. Later
// objects of that class are tagged 0x8000 + the class's index and take the next index. 0 is the
// null reference and 0x0001..0x7FFE refer back to an earlier object.
//
// An index that does not fit in those fifteen bits takes the big form of the framework's later
// versions: the word 0x7FFF, then a 32-bit value, 0x80000000 + the index for a class tag (the
// index alone would refer back to an object). Only indices from 0x7FFF on are written so, so a
// file of fewer objects is written exactly as the older form wrote it; both forms are read.
//
// The database file holds each object exactly once under its own key, so the reader refuses
// null references and back references (they would make two keys share one person, or store
// nothing under a key) as well as classes it was not asked for and other schemas.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Archive;

struct ArchiveClass {
    std::string_view name; // below 64 bytes
    uint16_t schema;
};

class ArchiveObjectTable {
public:
    // The writer stops (ArchiveException tooManyObjects) before an index reaches this, the
    // largest object table the framework's later versions read.
    static constexpr uint32_t kMaxWriteIndex = 0x3FFFFFFE;
    // The largest file the old framework read: its object table was one 16-bit block.
    static constexpr uint32_t kOldMaxWriteIndex = 0x3FFF;

    ArchiveObjectTable() = default;
    // A table that stops before a smaller index, for trying the limit without its objects.
    explicit ArchiveObjectTable(uint32_t maxWriteIndex) : m_maxWriteIndex(maxWriteIndex) {}

    // Writes the tag of a new object of the class; its body follows.
    void WriteObjectTag(Archive& ar, const ArchiveClass& cls);

    // Reads the tag of an object that must be of the class; its body follows. Throws
    // ArchiveException: badIndex for null and back references and for a class tag that names no
    // class, badClass for another class (or a name of 64 bytes or more), badSchema.
    void ReadObjectTag(Archive& ar, const ArchiveClass& expected);

    // The index the next class or object takes.
    uint32_t NextIndex() const { return m_nextIndex; }

private:
    uint32_t TakeIndex(bool writing);

    uint32_t m_maxWriteIndex = kMaxWriteIndex;
    uint32_t m_nextIndex = 1;
    // Writing: class name -> index of its description.
    std::unordered_map<std::string, uint32_t> m_written;
    // Reading: index of a class description -> its class name.
    std::unordered_map<uint32_t, std::string> m_read;
};
