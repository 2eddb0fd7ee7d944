#include "platform/FileIo.h"

#include "platform/FileBytes.h"
#include "platform/FileException.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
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
    default:
        return generic;
    }
}

namespace file_io {

namespace {

[[noreturn]] void Throw(const std::string& path, int errorNumber) {
    throw FileException(FileException::CauseFromErrno(errorNumber), path, errorNumber);
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a late write error (some file systems report it here) is seen.
    int Close() {
        int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

std::string TempNameBeside(const std::string& path) {
    static std::mt19937 rng(std::random_device{}());
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = path + ".tmp-";
    for (int i = 0; i < 8; ++i)
        name.push_back(kDigits[rng() % 36]);
    return name;
}

} // namespace

std::vector<uint8_t> ReadFile(const std::string& path) {
    return ReadFile(path, SIZE_MAX, nullptr);
}

std::vector<uint8_t> ReadFile(const std::string& path, size_t lookLength,
                              const WantRest& wantRest) {
    FileBytes file = ReadFileBytes(path, UINT64_MAX, lookLength, wantRest);
    if (file.status != FileBytes::ok)
        Throw(path, file.error);
    return std::move(file.bytes);
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            Throw(path, EISDIR);
        // Renaming over a read-only file would succeed; the user made it read-only to keep it.
        if (::access(path.c_str(), W_OK) != 0)
            Throw(path, errno);
    }

    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        temp = TempNameBeside(path);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            Throw(path, errno);
    }
    if (raw < 0)
        Throw(path, EEXIST);
    Fd fd(raw);

    auto fail = [&](int errorNumber) {
        ::unlink(temp.c_str());
        Throw(path, errorNumber);
    };
    if (exists && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            fail(EIO);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        fail(errno);
    if (fd.Close() != 0)
        fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        fail(errno);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

} // namespace file_io
