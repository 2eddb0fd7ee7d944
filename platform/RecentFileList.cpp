/*
 * Keeps a short list of distinct paths and copies it to and from numbered keys of an IniFile.
 * Write changes only the IniFile in memory; saving that to disk is left to the caller.
 */
#include "platform/RecentFileList.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace {

std::string KeyOf(size_t index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFileList::Add(const std::string& path) {
    if (path.empty())
        return;
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > kSize)
        m_entries.resize(kSize);
}

void RecentFileList::Remove(size_t index) {
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
}

void RecentFileList::Read(const IniFile& ini) {
    m_entries.clear();
    for (size_t i = 0; i < kSize; ++i) {
        auto path = ini.GetString(kSection, KeyOf(i));
        // Gaps and repeats are skipped, so File1 and File3 alone become entries 0 and 1.
        if (path && !path->empty() &&
            std::find(m_entries.begin(), m_entries.end(), *path) == m_entries.end())
            m_entries.push_back(*path);
    }
}

void RecentFileList::Write(IniFile& ini) const {
    for (size_t i = 0; i < kSize; ++i) {
        // Keys beyond the list are deleted, or a removed path would come back at the next Read.
        if (i < m_entries.size())
            ini.WriteString(kSection, KeyOf(i), m_entries[i]);
        else
            ini.DeleteKey(kSection, KeyOf(i));
    }
}
