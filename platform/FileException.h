#pragma once
// A failure of the file system while a document is read or written, sorted into the causes
// that the document's messages tell apart.

#include <stdexcept>
#include <string>

class FileException : public std::runtime_error {
public:
    enum Cause {
        fileNotFound, // no such file, or a folder of the path is missing or not a folder
        accessDenied, // no permission, a read-only file or file system
        diskFull,     // no space left, or the user's quota used up
        tooLarge,     // beyond the largest file the process may write, or memory may hold
        isFolder,     // the path names a folder where a file was wanted
        isDevice,     // ... a device
        isPipe,       // ... a named pipe
        isSocket,     // ... a socket
        generic,      // any other error of the file system
    };

    FileException(Cause cause, const std::string& path, int errorNumber)
        : std::runtime_error(path), m_cause(cause), m_path(path), m_errno(errorNumber) {}

    // The cause for an errno value of a failed system call.
    static Cause CauseFromErrno(int errorNumber);
    // The cause for a file that exists but is not a regular file, by its st_mode; generic for
    // a regular file.
    static Cause CauseFromMode(unsigned mode);

    Cause cause() const { return m_cause; }
    const std::string& path() const { return m_path; }
    int errorNumber() const { return m_errno; }

private:
    Cause m_cause;
    std::string m_path;
    int m_errno;
};
