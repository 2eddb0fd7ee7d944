#pragma once
// A file of the fuzz input in a folder of this process's own, so that the documents are opened
// and saved through their real entry, file and all.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fuzz_entry {

// The process's scratch folder, made at first use and kept until the process ends.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kinfolio-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        return pattern;
    }();
    return folder;
}

// Writes the bytes to the named file of the scratch folder and returns its path.
inline std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return path;
}

inline void RemoveScratchFile(const std::string& path) {
    ::unlink(path.c_str());
}

} // namespace fuzz_entry
