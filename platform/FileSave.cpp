// Saving a file so that nothing is lost, whatever the path names and whatever happens halfway.
//
// - A symbolic link is followed to the file it names, which is the one replaced: the link stays
//   a link, as an editor's save through it would leave it.
// - The new file takes the old one's permissions and, where the process may, its owner and group.
// - Only a regular file is replaced; a folder, a device, a pipe or a socket is refused by name.
// - A file with several hard links is one file under several names, and renaming a new file
//   over one name would part it from the others. So the complete new content is first written
//   and synced beside it (should the machine stop, it is there whole), then written into the
//   file itself; if that write fails, the old content is written back.
// - The temporary files have short names of their own (".kinfolio-XXXXXXXX.tmp"), so a target
//   name of any length the file system allows can be saved. Those that a save interrupted by a
//   crash or a power cut left behind are removed by the next save into the folder once they are
//   a minute old; a save running at the same time keeps its own, which is younger.
#include "platform/FileDescriptor.h"
#include "platform/FileException.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace file_io {

namespace {

constexpr std::string_view kTempPrefix = ".kinfolio-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kTempRandomLength = 8;
constexpr char kTempDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr time_t kStaleAfterSeconds = 60;
// Links followed before the path counts as a loop, as the system itself counts.
constexpr int kMaxLinks = 40;

[[noreturn]] void Throw(const std::string& path, int errorNumber) {
    throw FileException(FileException::CauseFromErrno(errorNumber), path, errorNumber);
}

std::string FolderOf(const std::string& path) {
    const size_t sep = path.rfind('/');
    if (sep == std::string::npos)
        return ".";
    return sep == 0 ? "/" : path.substr(0, sep);
}

std::string_view FileNameOf(const std::string& path) {
    const size_t sep = path.rfind('/');
    return sep == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(sep + 1);
}

bool IsTempName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempRandomLength + kTempSuffix.size() ||
        !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
        return false;
    for (char c : name.substr(kTempPrefix.size(), kTempRandomLength))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

std::string TempNameIn(const std::string& folder) {
    static std::mt19937 rng(std::random_device{}());
    std::string name = folder + "/" + std::string(kTempPrefix);
    for (size_t i = 0; i < kTempRandomLength; ++i)
        name.push_back(kTempDigits[rng() % 36]);
    name += kTempSuffix;
    return name;
}

// The file the path names at the end of its symbolic links (the path itself when it is no
// link), and its status; exists false when there is no file there yet.
struct Target {
    std::string path;
    bool exists = false;
    struct stat st {};
};

Target FollowLinks(const std::string& path) {
    Target t;
    t.path = path;
    for (int links = 0;; ++links) {
        if (::lstat(t.path.c_str(), &t.st) != 0) {
            if (errno != ENOENT)
                Throw(path, errno);
            return t; // a new file, or a link to one not made yet
        }
        if (!S_ISLNK(t.st.st_mode)) {
            t.exists = true;
            return t;
        }
        if (links == kMaxLinks)
            Throw(path, ELOOP);
        std::string to(static_cast<size_t>(t.st.st_size > 0 ? t.st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(t.path.c_str(), to.data(), to.size());
        if (n < 0)
            Throw(path, errno);
        to.resize(static_cast<size_t>(n));
        t.path = to.starts_with('/') ? to : FolderOf(t.path) + "/" + to;
    }
}

// Removes what interrupted saves left in the folder. Nothing here may stop the save.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > kStaleAfterSeconds)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// A new temporary file in the folder, open for writing. Failures are the target's.
int CreateTemp(const std::string& folder, const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TempNameIn(folder);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            Throw(target, errno);
    }
    Throw(target, EEXIST);
}

using Pieces = std::span<const std::span<const uint8_t>>;

size_t SizeOf(Pieces pieces) {
    size_t size = 0;
    for (std::span<const uint8_t> piece : pieces)
        size += piece.size();
    return size;
}

// 0, or the errno of the failed write.
int WriteAll(int fd, Pieces pieces, const WrittenCallback& written = {}) {
    // Told in pieces, so that whoever waits can tell the user and take a Cancel.
    constexpr size_t kPiece = size_t(4) << 20;
    const size_t total = SizeOf(pieces);
    size_t done = 0;
    for (std::span<const uint8_t> bytes : pieces) {
        size_t from = 0;
        while (from < bytes.size()) {
            const size_t ask =
                written ? std::min(kPiece, bytes.size() - from) : bytes.size() - from;
            const ssize_t n = ::pwrite(fd, bytes.data() + from, ask, static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return EIO;
            from += static_cast<size_t>(n);
            done += static_cast<size_t>(n);
            if (written)
                written(done, total);
        }
    }
    return 0;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    return WriteAll(fd, Pieces(&bytes, 1));
}

// 0, or the errno of the failed sync. File systems that cannot sync say EINVAL.
int Sync(int fd) {
    return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
}

void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// A name in the folder that is removed with the object unless it was handed on.
class ScopedName {
public:
    ScopedName() = default;
    explicit ScopedName(std::string path) : m_path(std::move(path)) {}
    ~ScopedName() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    ScopedName(const ScopedName&) = delete;
    ScopedName& operator=(const ScopedName&) = delete;
    ScopedName(ScopedName&& other) noexcept : m_path(std::move(other.m_path)) {
        other.m_path.clear();
    }
    ScopedName& operator=(ScopedName&& other) noexcept {
        std::swap(m_path, other.m_path);
        return *this;
    }

    const std::string& path() const { return m_path; }
    bool empty() const { return m_path.empty(); }
    // Renames the file over `to`, which then owns it; the errno of a failure, or 0.
    int RenameTo(const std::string& to) {
        if (::rename(m_path.c_str(), to.c_str()) != 0)
            return errno;
        m_path.clear();
        return 0;
    }

private:
    std::string m_path;
};

// A new temporary file in the folder with the bytes in it, synced. `old`, when given, is the
// status of the file it stands in for: the new one takes its permissions and, as far as the
// process may, its owner and group (the owner first: changing it may clear the set-id bits),
// before any byte is written. Throws for the target.
ScopedName WriteTemp(const std::string& folder, const std::string& target, Pieces bytes,
                     const struct stat* old, const WrittenCallback& written = {}) {
    std::string name;
    FileDescriptor fd(CreateTemp(folder, target, name));
    ScopedName temp(std::move(name));
    if (old) {
        if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0)
            (void)!::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid);
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            Throw(target, errno);
    }
    int error = WriteAll(fd.get(), bytes, written);
    if (error == 0)
        error = Sync(fd.get());
    if (error == 0 && fd.Close() != 0)
        error = errno;
    if (error != 0)
        Throw(target, error);
    return temp;
}

// The content of the file as it is, for the copy that a backup or an in-place write needs.
std::vector<uint8_t> ContentOf(const std::string& target, const std::string& path) {
    FileBytes old = ReadFileBytes(target, UINT64_MAX);
    if (old.status != FileBytes::ok)
        Throw(path, old.error);
    return std::move(old.bytes);
}

// The previous version under a temporary name: a second name of the file where it is about to
// be replaced, or a copy where it is about to be overwritten (or the file system has no links).
ScopedName PreparePrevious(const Target& target, const std::string& folder, const std::string& path,
                           const std::vector<uint8_t>* content) {
    if (!content) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string name = TempNameIn(folder);
            if (::link(target.path.c_str(), name.c_str()) == 0)
                return ScopedName(std::move(name));
            if (errno != EEXIST)
                break;
        }
    }
    const std::vector<uint8_t> read =
        content ? std::vector<uint8_t>() : ContentOf(target.path, path);
    const std::span<const uint8_t> bytes(content ? *content : read);
    return WriteTemp(folder, path, Pieces(&bytes, 1), &target.st);
}

// Writes the new content into the file itself; on failure puts the old content back.
void WriteInPlace(const std::string& target, const std::string& path, Pieces bytes,
                  std::span<const uint8_t> old) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        Throw(path, errno);
    int error = WriteAll(fd.get(), bytes);
    if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(SizeOf(bytes))) != 0)
        error = errno;
    if (error == 0)
        error = Sync(fd.get());
    if (error != 0) {
        // The old content fits where it was: putting it back needs no block beyond it.
        WriteAll(fd.get(), old);
        (void)!::ftruncate(fd.get(), static_cast<off_t>(old.size()));
        ::fsync(fd.get());
        Throw(path, error);
    }
    if (fd.Close() != 0)
        Throw(path, errno);
}

} // namespace

std::string BackupName(const std::string& path) {
    return path + ".BAK";
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, bool keepBackup,
                         const WrittenCallback& written) {
    WriteFileAtomically(path, Pieces(&bytes, 1), keepBackup, written);
}

void WriteFileAtomically(const std::string& path, Pieces bytes, bool keepBackup,
                         const WrittenCallback& written) {
    const Target target = FollowLinks(path);
    if (target.exists) {
        if (!S_ISREG(target.st.st_mode))
            throw FileException(FileException::CauseFromMode(target.st.st_mode), path, 0);
        // Renaming over a read-only file would succeed; the user made it read-only to keep it.
        if (::access(target.path.c_str(), W_OK) != 0)
            Throw(path, errno);
    }
    const std::string folder = FolderOf(target.path);
    RemoveStaleTemporaries(folder);

    ScopedName fresh =
        WriteTemp(folder, path, bytes, target.exists ? &target.st : nullptr, written);

    const bool inPlace = target.exists && target.st.st_nlink > 1;
    std::vector<uint8_t> old;
    if (inPlace)
        old = ContentOf(target.path, path);
    // A name too long to take the extension can have no backup; the save goes on without.
    const bool backup = keepBackup && target.exists &&
                        FileNameOf(target.path).size() + BackupName("").size() <= NAME_MAX;
    ScopedName previous;
    if (backup)
        previous = PreparePrevious(target, folder, path, inPlace ? &old : nullptr);

    if (inPlace)
        WriteInPlace(target.path, path, bytes, old);
    else if (const int error = fresh.RenameTo(target.path); error != 0)
        Throw(path, error);
    // Only now does the backup move: had the save failed, the old backup would still be there.
    // Should this rename fail, the save stands and the backup is the one before.
    if (!previous.empty())
        (void)previous.RenameTo(BackupName(target.path));
    SyncFolder(folder);
}

} // namespace file_io
