#include "platform/FileBytes.h"

#include "platform/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

FileBytes::Status OpenFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileBytes::notFound;
    case EACCES:
    case EPERM:
        return FileBytes::noPermission;
    default:
        return FileBytes::cannotOpen;
    }
}

// Making room: a vector is cleared and keeps what it held; a block is not cleared.
void Grow(std::vector<uint8_t>& bytes, size_t size) {
    bytes.resize(size);
}
void Grow(ByteBlock& bytes, size_t size) {
    ByteBlock bigger = ByteBlock::Allocate(size);
    std::copy_n(bytes.data(), std::min(bytes.size(), size), bigger.data());
    bytes = std::move(bigger);
}
void Shorten(std::vector<uint8_t>& bytes, size_t size) {
    bytes.resize(size);
}
void Shorten(ByteBlock& bytes, size_t size) {
    bytes.Shorten(size);
}

// What reading a stretch of the file came to: the bytes read from its start on, and the
// system's error when reading failed before its end. Fewer bytes without an error: the file
// ended there.
struct Stretch {
    size_t got = 0;
    int error = 0;
};

Stretch ReadStretch(int fd, uint8_t* into, uint64_t from, size_t length) {
    Stretch s;
    while (s.got < length) {
        const ssize_t n =
            ::pread(fd, into + s.got, length - s.got, static_cast<off_t>(from + s.got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            s.error = errno;
            break;
        }
        if (n == 0)
            break;
        s.got += static_cast<size_t>(n);
    }
    return s;
}

// A long read is shared out in pieces of at least this length: most of its time goes into the
// system giving the process fresh pages, which several threads get in about the time one gets
// its part (a million persons' file: 240 ms on one thread, 70 ms on four, 50 ms on eight).
constexpr size_t kPieceFrom = size_t(4) << 20;
constexpr unsigned kMostPieces = 8;

// Reads `length` bytes from `from` on as one read would: stopping where the file ends or at the
// first failure.
Stretch ReadAt(int fd, uint8_t* into, uint64_t from, size_t length) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t pieces = std::min<size_t>({kMostPieces, cores, length / kPieceFrom});
    if (pieces <= 1)
        return ReadStretch(fd, into, from, length);

    constexpr size_t kAlign = 1 << 16; // pieces end at page boundaries of the block
    const size_t each = (length / pieces + kAlign - 1) / kAlign * kAlign;
    std::vector<Stretch> read(pieces);
    std::vector<std::thread> helpers;
    for (size_t p = 1; p < pieces; ++p) {
        const size_t begin = std::min(length, p * each);
        const size_t size = std::min(length - begin, each);
        auto work = [&read, fd, into, from, p, begin, size] {
            read[p] = ReadStretch(fd, into + begin, from + begin, size);
        };
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            work(); // no thread to be had: this one reads it
        }
    }
    read[0] = ReadStretch(fd, into, from, std::min(length, each));
    for (std::thread& t : helpers)
        t.join();

    // The pieces joined up: the read ends at the first piece that failed or came short.
    Stretch all;
    for (size_t p = 0; p < pieces; ++p) {
        const size_t size = std::min(length - std::min(length, p * each), each);
        all.got += read[p].got;
        if (read[p].error != 0) {
            all.error = read[p].error;
            break;
        }
        if (read[p].got < size)
            break;
    }
    return all;
}

template <typename Result>
Result Read(const std::string& path, uint64_t maxLength, size_t lookLength,
            const WantRest& wantRest) {
    Result result;
    // Non-blocking, so that opening a pipe does not wait for a writer; regular files ignore it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        result.error = errno;
        result.status = OpenFailure(result.error);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = errno;
        result.status = FileBytes::cannotOpen;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        result.status = FileBytes::cannotOpen;
        return result;
    }

    result.length = static_cast<uint64_t>(st.st_size);
    if (result.length > maxLength) {
        result.error = EFBIG;
        result.status = FileBytes::tooLarge;
        return result;
    }

    // Reads up to `upTo` bytes in all; false when reading failed (the result says why).
    size_t got = 0;
    bool shrank = false;
    auto readUpTo = [&](uint64_t upTo) {
        try {
            Grow(result.bytes, static_cast<size_t>(upTo));
        } catch (const std::bad_alloc&) {
            result.error = ENOMEM;
            result.status = FileBytes::tooLarge;
            result.bytes = {};
            return false;
        }
        const size_t want = result.bytes.size() - got;
        const Stretch s = ReadAt(fd.get(), result.bytes.data() + got, got, want);
        if (s.error != 0) {
            result.error = s.error;
            result.status = FileBytes::readFailed;
            result.bytes = {};
            return false;
        }
        shrank = s.got < want; // the file shrank since it was opened
        got += s.got;
        Shorten(result.bytes, got);
        return true;
    };

    if (wantRest && result.length > lookLength) {
        if (!readUpTo(lookLength))
            return result;
        if (!wantRest(result.bytes)) {
            result.cutShort = true;
            result.status = FileBytes::ok;
            return result;
        }
    }
    if (!shrank && !readUpTo(result.length))
        return result;
    result.status = FileBytes::ok;
    return result;
}

} // namespace

FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength) {
    return ReadFileBytes(path, maxLength, SIZE_MAX, nullptr);
}

FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength, size_t lookLength,
                        const WantRest& wantRest) {
    return Read<FileBytes>(path, maxLength, lookLength, wantRest);
}

FileBlock ReadFileBlock(const std::string& path, uint64_t maxLength, size_t lookLength,
                        const WantRest& wantRest) {
    return Read<FileBlock>(path, maxLength, lookLength, wantRest);
}
