#pragma once
// The File menu's list of the last files opened or saved, newest first, kept in the options file
// under "[Recent File List]" as File1 to File4.

#include <string>
#include <vector>

class IniFile;

class RecentFileList {
public:
    static constexpr size_t kSize = 4;
    static constexpr const char* kSection = "Recent File List";

    // Puts the path at the top; an entry of the same path moves up instead of repeating.
    void Add(const std::string& path);
    // Drops the entry at the index (a file that could no longer be opened).
    void Remove(size_t index);

    const std::vector<std::string>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }

    void Read(const IniFile& ini);
    void Write(IniFile& ini) const;

private:
    std::vector<std::string> m_entries;
};
