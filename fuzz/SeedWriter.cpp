/*
 * Each seed becomes a file of its own in a folder made up front; both Add overloads end in the
 * same write, so numbering and error check are shared.
 */
#include "fuzz/SeedWriter.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

SeedWriter::SeedWriter(const std::string& root, const std::string& target)
    : m_dir(root + "/" + target) {
    std::filesystem::create_directories(m_dir);
}

void SeedWriter::Add(std::string_view bytes) {
    const std::string path = NextPath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write has already used up its number.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

void SeedWriter::Add(const std::vector<uint8_t>& bytes) {
    Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
