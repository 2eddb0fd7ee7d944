#pragma once
// The character sets GEDCOM files come in, and their decoding to the UTF-8 the rest of the
// program works in. The import decodes the whole file before it reads a line, so every later
// step sees one character set only.
//
// How the set is chosen, first rule that applies:
//   1. a byte-order mark (UTF-8, UTF-16 LE or BE) - it wins over whatever the header says;
//   2. UTF-16 without a mark, told by the zero bytes that every ASCII character brings;
//   3. the value of the header's "1 CHAR" line: UTF-8, UNICODE, ANSEL, ANSI, IBM WINDOWS,
//      ASCII, IBMPC, MACINTOSH - unless the bytes contradict it (UTF-8 or ASCII that is not,
//      UNICODE without zero bytes, an 8-bit set whose high bytes all form UTF-8 sequences:
//      programs that moved to UTF-8 often kept their old header);
//   4. valid UTF-8 is UTF-8, anything else Windows-1252.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class GedcomCharset {
    utf8, // also plain ASCII: nothing to decode
    utf16le,
    utf16be,
    ansel,
    windows1252,
    cp437,
    macRoman,
};

struct GedcomEncoding {
    GedcomCharset charset = GedcomCharset::utf8;
    size_t bomLength = 0; // bytes of the byte-order mark to skip
};

// The value of the "1 CHAR" line of the file's HEAD record, blanks trimmed and upper-cased
// (ASCII); empty when the header has none. Only the header is looked at.
std::string FindGedcomCharValue(std::span<const uint8_t> bytes);

// Chooses the character set of a file's bytes by the rules above. UTF-8 without a byte-order
// mark is chosen only for well-formed UTF-8.
GedcomEncoding DetectGedcomEncoding(std::span<const uint8_t> bytes);

// The text after the byte-order mark, decoded to UTF-8. The result is always well-formed UTF-8:
// broken UTF-16 gives U+FFFD; in UTF-8 a byte outside a proper sequence is read as
// Windows-1252, and so is a byte that ANSEL leaves undefined, which keeps the letter of a file
// that mixes sets. Line ends and NUL bytes pass through unchanged.
std::string DecodeGedcomText(std::span<const uint8_t> bytes, GedcomEncoding encoding);

// A name for messages and the command line: "UTF-8", "UTF-16LE", "ANSEL", ...
std::string_view GedcomCharsetName(GedcomCharset charset);
