#pragma once
// The program's own database file, version 1.002: a header, a spare text, the current person's
// name, the persons with their keys in registry order and the partnerships in list order, the
// records written as tagged archive objects.

#include <cstdint>
#include <span>

class Archive;
class CKinfolioDoc;

namespace fam_file {

// The header as it is on disk: the archive string of 38 bytes.
extern const char kHeader1002[];
// The spare text of a file whose strings are UTF-8; any other spare text means Windows-1252.
extern const char kUtf8Marker[];

// True when the archive's first string is the version 1.002 header (the archive has then read
// it). A read that fails counts as another header.
bool ReadHeader(Archive& ar);
// The same judged from a file's first bytes, without an archive.
bool StartsWithHeader(std::span<const uint8_t> start);
// Reads the rest of a version 1.002 file into the empty document. Throws ArchiveException.
void ReadBody(CKinfolioDoc& doc, Archive& ar);
// Writes the whole document. Throws ArchiveException.
void Write(CKinfolioDoc& doc, Archive& ar);

} // namespace fam_file
