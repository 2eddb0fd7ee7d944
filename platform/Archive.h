#pragma once
// The byte archive of the program's own database file: little-endian words, length-prefixed
// strings and (see ObjectTable) tagged objects. Reading runs over a byte buffer held in memory;
// writing appends to one (a large text made in parts keeps them as they are, in their places),
// so a save reaches the disk only when every byte was produced.

#include "platform/ByteBlock.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile,      // input ended inside an item
        badIndex,       // an object tag that this file may not hold
        badClass,       // a class name that is not known
        badSchema,      // a class schema other than the one written
        tooManyObjects, // the writer's object index reached its limit
        generic,
    };
    ArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

class Archive {
public:
    // A loading archive over the given bytes.
    explicit Archive(std::vector<uint8_t> bytes);
    explicit Archive(ByteBlock bytes);
    // A storing archive that collects bytes.
    Archive();
    // A copy would read the bytes of the archive it was copied from.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    // Large parts are let go of on the freeing thread (DeferredFree).
    ~Archive();

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // Strings are UTF-8 in memory. On disk they are Windows-1252 unless the file was marked as
    // UTF-8; the document decides per file and sets this before the strings flow.
    void SetUtf8(bool utf8) { m_utf8 = utf8; }
    bool IsUtf8() const { return m_utf8; }

    // Writing
    void WriteByte(uint8_t b) { m_bytes.push_back(b); }
    void WriteWord(uint16_t w);
    void WriteDWord(uint32_t d);
    void WriteBytes(std::string_view bytes);
    // Puts the text at the end of what has been written, taken over as it is: a large text made
    // in parts goes to the disk in them (Pieces), never copied into one buffer, whose hundreds of
    // megabytes of fresh pages the system would have to clear first.
    void WritePart(std::string part);
    // A count: below 0xFFFF one word, as the old format always wrote it; larger counts the way
    // the framework's later versions wrote them, 0xFFFF and then a 32-bit count.
    void WriteCount(uint64_t count);
    // Length < 255: one byte; < 0xFFFF: 0xFF and a word; longer: 0xFF, 0xFFFF and a 32-bit length.
    void WriteRawString(std::string_view bytes);
    // Encodes (see SetUtf8) and writes. Throws ArchiveException(generic) if the text cannot be
    // encoded in Windows-1252; the document checks beforehand which encoding a file needs.
    void WriteString(std::string_view utf8);

    // Reading; every read past the end throws ArchiveException(endOfFile).
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDWord();
    uint32_t ReadCount();
    std::string ReadBytes(size_t n);
    std::string ReadRawString();
    std::string ReadString(); // decoded to UTF-8

    // Position of the reader, and bytes left.
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_input.size() - m_pos; }

    // What a loading archive reads.
    std::span<const uint8_t> Input() const { return m_input; }
    // What a storing archive has written: how much, and the pieces it is held in, in order.
    size_t Size() const;
    std::vector<std::span<const uint8_t>> Pieces() const;
    // The same in one buffer; what was written in parts is put together in it first.
    const std::vector<uint8_t>& Bytes() const;
    std::vector<uint8_t> TakeBytes();
    // A loading archive's bytes before `end` will not be read again: the memory of their whole
    // pages goes back to the system and they read as zeros from now on (see ReleasePages). A
    // file read once from start to end then does not stay in memory beside what was made of it.
    void ReleaseBytesBefore(size_t end);

private:
    void Need(size_t n) const;

    // Puts the parts into m_bytes.
    void JoinParts() const;

    // Written: the bytes, with each part standing before the byte at its place.
    mutable std::vector<uint8_t> m_bytes;
    struct Part {
        size_t at;
        std::string text;
    };
    mutable std::vector<Part> m_parts;
    ByteBlock m_block;
    std::span<const uint8_t> m_input; // of m_bytes or m_block
    size_t m_pos = 0;
    size_t m_released = 0; // the bytes before have gone back, but for a page at the start
    bool m_storing;
    bool m_utf8 = false;
};
