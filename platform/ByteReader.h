#pragma once
// A reader over a file's bytes held in memory, one byte at a time. The line readers of the GEDCOM
// import and of the old text database take their bytes from here; the whole file is read into
// memory first, so a byte costs no call into the system, and Position() is what the import's
// progress display reports.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteReader {
public:
    // What Next() and Peek() give once every byte has been read.
    static constexpr int end = -1;

    // Reads bytes that someone else keeps alive for the life of the reader.
    explicit ByteReader(std::span<const uint8_t> bytes);
    // Reads a part of a larger text, whose line ends were judged on the whole of it.
    ByteReader(std::span<const uint8_t> bytes, bool lineFeedsEndLines)
        : m_bytes(bytes), m_lineFeedsEndLines(lineFeedsEndLines ? 1 : 0) {}
    explicit ByteReader(std::string_view bytes);
    explicit ByteReader(const char* text) : ByteReader(std::string_view(text)) {}
    // Reads bytes that the reader keeps, so a temporary can be handed over safely.
    explicit ByteReader(std::vector<uint8_t>&& bytes);
    explicit ByteReader(std::string&& bytes);

    // Moving keeps the view valid: a moved vector hands over its buffer, and the kept string
    // lives on the heap (a short string's bytes would otherwise move with the object).
    ByteReader(ByteReader&&) = default;
    ByteReader& operator=(ByteReader&&) = default;
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // The next byte (0..255), or `end`.
    int Next() { return m_pos < m_bytes.size() ? m_bytes[m_pos++] : end; }
    // The byte Next() would give, without taking it.
    int Peek() const { return m_pos < m_bytes.size() ? m_bytes[m_pos] : end; }

    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    size_t Position() const { return m_pos; }
    size_t Size() const { return m_bytes.size(); }
    // Positions past the end are taken as the end.
    void Seek(size_t pos) { m_pos = pos < m_bytes.size() ? pos : m_bytes.size(); }

    std::span<const uint8_t> Bytes() const { return m_bytes; }

    // Whether the lines of these bytes end at line feeds, so that a carriage return is only
    // ever a stray byte: true when the bytes hold line feeds and at least as many of them as
    // carriage returns that stand alone (neither beside a line feed nor before another carriage
    // return). A file of CR LF, LF, LF CR or CR CR LF ends says yes however many stray CRs it
    // has; a file of bare CRs says no, also when an editor has left a few LFs in it. Worked out
    // at the first carriage return met and kept.
    bool LineFeedsEndLines() const;
    // Makes that judgement now, counting on up to `threads` threads side by side: a large file
    // is looked through in a fraction of the time.
    void JudgeLineEnds(unsigned threads);

private:
    std::vector<uint8_t> m_owned;             // empty unless the reader keeps a vector
    std::unique_ptr<std::string> m_ownedText; // null unless the reader keeps a string
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    mutable int8_t m_lineFeedsEndLines = -1; // -1 until asked
};
