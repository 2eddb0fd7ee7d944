#pragma once
// Reading a whole file into memory, with the reason when it could not be read. The callers turn
// the reasons into their own messages: a picture that cannot be opened is passed over silently,
// while one that fails halfway through reading is reported as a bad file.

#include "platform/ByteBlock.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct FileBytes {
    enum Status {
        ok,           // opened and read; bytes may still be fewer than length if it shrank
        notFound,     // no such file (or a folder on its path is missing)
        noPermission, // the file may not be read
        cannotOpen,   // any other reason it cannot be opened, a folder or a device included
        readFailed,   // opened, but reading failed
        tooLarge,     // opened, but longer than the caller's limit or than memory allows
    };
    Status status = cannotOpen;
    int error = 0;       // the system's error number behind a failure, 0 otherwise
    uint64_t length = 0; // the file's length when it was opened
    std::vector<uint8_t> bytes;
    bool cutShort = false; // the caller's look at the start refused the rest, which was not read

    bool Opened() const { return status == ok || status == readFailed || status == tooLarge; }
};

// The same for a file read whole and then read once, such as a database: the bytes are not
// cleared before they are read, and a large file is read in a few pieces at once.
struct FileBlock {
    FileBytes::Status status = FileBytes::cannotOpen;
    int error = 0;
    uint64_t length = 0;
    ByteBlock bytes;
    bool cutShort = false;
};

// Reads at most the length the file had when it was opened. Only regular files are read:
// a folder, a pipe or a device counts as a file that cannot be opened, so nothing waits on it.
FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength);

// Judges a file by its start: false when the rest is not worth reading.
using WantRest = std::function<bool(std::span<const uint8_t> start)>;

// As above, but a file longer than `lookLength` is first read that far and shown to `wantRest`;
// when it refuses, nothing more is read and `bytes` holds just that start (status ok, cutShort
// set). So a huge file of no known kind costs neither the time nor the memory of reading it.
FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength, size_t lookLength,
                        const WantRest& wantRest);
FileBlock ReadFileBlock(const std::string& path, uint64_t maxLength, size_t lookLength,
                        const WantRest& wantRest);
