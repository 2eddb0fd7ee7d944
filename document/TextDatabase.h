#pragma once
// The old text database, version 1.000 (read only): one item per line, counts as decimal
// numbers, the persons, the current person's name and the partnerships.

#include <cstdint>
#include <span>
#include <string_view>

class CKinfolioDoc;

namespace text_database {

extern const char kHeader1000[];

// A count line as the old reader took it: leading white space and a sign allowed, digits up to
// the first other character, none = 0, kept as an unsigned 16-bit number.
uint16_t ParseCount(std::string_view line);

// False when a file that starts so cannot be a version 1.000 file: its first line, or as much
// of it as the start holds, is not the header.
bool MayStartWithHeader(std::span<const uint8_t> start);

// Loads the file's bytes into the empty document; false (and nothing added) when the first line
// is not the version 1.000 header.
bool Load(CKinfolioDoc& doc, std::span<const uint8_t> bytes);

} // namespace text_database
