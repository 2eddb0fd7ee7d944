#pragma once
// The file operations beneath the document's open and save: a whole file read into memory, a
// whole file written so that it replaces the old one only once every byte is on the disk, and
// the file status query of the picture search.

#include "platform/FileBytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace file_io {

// The file's bytes. Throws FileException.
std::vector<uint8_t> ReadFile(const std::string& path);
// The same, but of a file longer than lookLength only that start when wantRest refuses it.
std::vector<uint8_t> ReadFile(const std::string& path, size_t lookLength, const WantRest& wantRest);

// Writes the bytes to a new file beside `path` and renames it over `path` when all of them were
// written and flushed; on any failure the temporary file is removed and `path` is as it was.
// An existing file keeps its permissions. Throws FileException.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// True when a file or folder of that name exists.
bool Exists(const std::string& path);

} // namespace file_io
