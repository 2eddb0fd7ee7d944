#pragma once
// The upper halves (bytes 0x80..0xFF) of the 8-bit character sets of GEDCOM files, as Unicode
// code points. The lower halves are ASCII in all of them.

#include <cstdint>

namespace charset_tables {

// ANSEL with the additions GEDCOM made to it. 0 marks a byte the set leaves undefined.
// Bytes for which IsAnselCombining() holds are combining marks: they come BEFORE the letter they
// belong to, the reverse of Unicode's order.
extern const char16_t kAnselHigh[128];
inline bool IsAnselCombining(uint8_t b) {
    return b >= 0xE0 && b <= 0xFE && kAnselHigh[b - 0x80] != 0;
}
// The right halves of ANSEL's two double-width marks: Unicode has one character for the whole
// mark, which the left half already gave, so these add nothing.
inline bool IsAnselRightHalf(uint8_t b) {
    return b == 0xEC || b == 0xFB;
}

// Code page 437, the character set of the IBM PC.
extern const char16_t kCp437High[128];

// Mac OS Roman.
extern const char16_t kMacRomanHigh[128];

} // namespace charset_tables
