/*
 * Turns the outcome of the block reader and of stat() into what callers work with: the bytes, a
 * FileException with a cause, or a FileStamp. Both forms of ReadFile end in one switch, which
 * sorts a failure by the reader's status first, then by the kind of file, and last by errno. The
 * status queries throw no FileException; a stat() that fails for whatever reason counts as no such
 * file.
 */
#include "platform/FileIo.h"

#include "platform/FileBytes.h"
#include "platform/FileException.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileException::Cause FileException::CauseFromErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return accessDenied;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EFBIG:
        return tooLarge;
    case EISDIR:
        return isFolder;
    default:
        return generic;
    }
}

FileException::Cause FileException::CauseFromMode(unsigned mode) {
    if (S_ISDIR(mode))
        return isFolder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return isDevice;
    if (S_ISFIFO(mode))
        return isPipe;
    if (S_ISSOCK(mode))
        return isSocket;
    return generic;
}

namespace file_io {

ByteBlock ReadFile(const std::string& path) {
    return ReadFile(path, SIZE_MAX, nullptr);
}

ByteBlock ReadFile(const std::string& path, size_t lookLength, const WantRest& wantRest) {
    FileBlock file = ReadFileBlock(path, UINT64_MAX, lookLength, wantRest);
    switch (file.status) {
    case FileBytes::ok:
        return std::move(file.bytes);
    case FileBytes::tooLarge:
        throw FileException(FileException::tooLarge, path, file.error);
    case FileBytes::cannotOpen: {
        // Say what it is rather than that something unexpected happened.
        struct stat st {};
        // stat() follows links, so a link to a folder is reported as the folder. A regular file
        // that would not open, or a path stat() fails on too, goes on to the errno below: EACCES
        // then gives accessDenied. The errno passed on is the reader's, not the one stat() may
        // have set since.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            throw FileException(FileException::CauseFromMode(st.st_mode), path, file.error);
        break;
    }
    default:
        break;
    }
    throw FileException(FileException::CauseFromErrno(file.error), path, file.error);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    // The stamp goes back with its defaults, so two stamps of a missing file compare equal.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

} // namespace file_io
