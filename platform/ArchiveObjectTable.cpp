/*
 * Tags each object with its class and keeps writer and reader in step by counting alike: both take
 * one index for a class description and one for each object, in stream order. A class index stored
 * in the file therefore names the same description when it is loaded. The writer finds indices by
 * class name, the reader names by index, and a table has to follow its archive from the first tag
 * on, without skipping any.
 */
#include "platform/ArchiveObjectTable.h"

#include "platform/Archive.h"

namespace {

// This value has the kClassTag bit set too, so the reader must rule it out before testing that
// bit.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint16_t kMaxClassNameLength = 64;

} // namespace

uint32_t ArchiveObjectTable::TakeIndex(bool writing) {
    if (writing && m_nextIndex >= m_maxWriteIndex)
        throw ArchiveException(ArchiveException::tooManyObjects,
                               "too many objects for one archive");
    return m_nextIndex++;
}

// For objects of classes A, A, B the descriptions take indices 1 and 4 and the objects 2, 3 and 5;
// the second A is tagged 0x8001.
void ArchiveObjectTable::WriteObjectTag(Archive& ar, const ArchiveClass& cls) {
    auto it = m_written.find(std::string(cls.name));
    if (it == m_written.end()) {
        const uint32_t index = TakeIndex(true);
        ar.WriteWord(kNewClassTag);
        ar.WriteWord(cls.schema);
        ar.WriteWord(static_cast<uint16_t>(cls.name.size()));
        ar.WriteBytes(cls.name);
        m_written.emplace(std::string(cls.name), index);
    } else if (it->second < kBigObjectTag) {
        // The largest index here is 0x7FFE, giving 0xFFFE; 0x7FFF would give 0xFFFF, the tag of a
        // new class.
        ar.WriteWord(static_cast<uint16_t>(kClassTag + it->second));
    } else {
        ar.WriteWord(kBigObjectTag);
        ar.WriteDWord(kBigClassTag | it->second);
    }
    TakeIndex(true);
}

void ArchiveObjectTable::ReadObjectTag(Archive& ar, const ArchiveClass& expected) {
    const uint16_t tag = ar.ReadWord();
    // The class index of a class tag in either form; 0 for any other tag.
    uint32_t classIndex = 0;
    if (tag == kBigObjectTag) {
        const uint32_t big = ar.ReadDWord();
        if (!(big & kBigClassTag))
            throw ArchiveException(ArchiveException::badIndex,
                                   big == 0 ? "null reference" : "reference to an earlier object");
        classIndex = big & ~kBigClassTag;
        if (classIndex == 0)
            throw ArchiveException(ArchiveException::badIndex, "class tag names no class");
    } else if (tag != kNewClassTag && (tag & kClassTag)) {
        classIndex = static_cast<uint32_t>(tag & ~kClassTag);
    }
    if (tag == kNewClassTag) {
        const uint16_t schema = ar.ReadWord();
        const uint16_t length = ar.ReadWord();
        if (length >= kMaxClassNameLength)
            throw ArchiveException(ArchiveException::badClass, "class name too long");
        std::string name = ar.ReadBytes(length);
        if (name != expected.name)
            throw ArchiveException(ArchiveException::badClass, "unexpected class " + name);
        if (schema != expected.schema)
            throw ArchiveException(ArchiveException::badSchema, "unexpected schema");
        // The description takes its index before the object takes its own below, in the order the
        // writer used.
        m_read.emplace(TakeIndex(false), std::move(name));
    } else if (classIndex != 0 || (tag & kClassTag)) {
        auto it = m_read.find(classIndex);
        if (it == m_read.end())
            throw ArchiveException(ArchiveException::badIndex, "class tag names no class");
        if (it->second != expected.name)
            throw ArchiveException(ArchiveException::badClass, "unexpected class " + it->second);
    } else if (tag == 0) {
        throw ArchiveException(ArchiveException::badIndex, "null reference");
    } else {
        throw ArchiveException(ArchiveException::badIndex, "reference to an earlier object");
    }
    TakeIndex(false);
}
