#include "platform/FileBytes.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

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
} // namespace

FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength) {
    return ReadFileBytes(path, maxLength, SIZE_MAX, nullptr);
}

FileBytes ReadFileBytes(const std::string& path, uint64_t maxLength, size_t lookLength,
                        const WantRest& wantRest) {
    FileBytes result;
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
            result.bytes.resize(static_cast<size_t>(upTo));
        } catch (const std::bad_alloc&) {
            result.error = ENOMEM;
            result.status = FileBytes::tooLarge;
            result.bytes.clear();
            return false;
        }
        while (got < result.bytes.size() && !shrank) {
            const ssize_t n =
                ::read(fd.get(), result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                result.error = errno;
                result.status = FileBytes::readFailed;
                result.bytes.clear();
                return false;
            }
            if (n == 0)
                shrank = true; // the file shrank since it was opened
            got += static_cast<size_t>(n);
        }
        result.bytes.resize(got);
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
