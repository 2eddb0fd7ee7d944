#pragma once
// The file operations beneath the document's open and save: a whole file read into memory, a
// whole file written so that it replaces the old one only once every byte is on the disk, and
// the file status queries of the picture search and of the save.

#include "platform/FileBytes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace file_io {

// The file's bytes. Throws FileException.
ByteBlock ReadFile(const std::string& path);
// The same, but of a file longer than lookLength only that start when wantRest refuses it.
ByteBlock ReadFile(const std::string& path, size_t lookLength, const WantRest& wantRest);

// Writes the bytes so that `path` has either its old content or all of the new, whatever
// happens: they go to a temporary file beside it, are synced, and the temporary file is renamed
// over it; then the folder is synced, so that the rename survives a power cut too. On any
// failure before that rename `path` (and its backup) are as they were. See FileSave.cpp for
// links, hard links and the temporary files of interrupted saves. Throws FileException.
//
// keepBackup: an existing file's previous content stays as BackupName(file) (one generation),
// replaced with the same kind of rename once the new content is in place.
//
// written, when given, is told how much of the new content is written, piece by piece, while it
// goes to its temporary name. Whatever it throws ends the save there: the temporary file is
// removed and nothing else has changed.
using WrittenCallback = std::function<void(size_t done, size_t total)>;
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         bool keepBackup = false, const WrittenCallback& written = {});
// The same for content held in pieces, written one after the other.
void WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces,
                         bool keepBackup = false, const WrittenCallback& written = {});

// The name under which a save keeps the previous version of the file: "NAME.BAK".
std::string BackupName(const std::string& path);

// True when a file or folder of that name exists.
bool Exists(const std::string& path);

// What tells whether a file changed since it was read or written: its size and modification
// time (through links). A missing file has exists false and nothing else.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

} // namespace file_io
