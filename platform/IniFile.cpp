/*
 * Keeps an options file as its list of lines and searches them afresh for each query, so there is
 * no index to keep in step. An edit replaces, inserts or removes single lines, which lets
 * comments, blank lines and the order of entries survive a load and save. Load replaces the whole
 * list, and Save writes it out through the atomic file writer. Line endings are not remembered:
 * the text is written with "\n" throughout.
 */
#include "platform/IniFile.h"

#include "platform/FileIo.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t npos = std::string::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters alone; other bytes must match exactly, so the result does not depend on the
// locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The name of a "[name]" header line; nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    // The first "]" ends the name and the rest of the line is ignored: "[ View ] x" gives "View".
    size_t close = line.find(']');
    if (close == npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line; nullopt for comments and lines without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    // The first "=" divides the line, as in GetString: "a=b=c" is the key "a" with the value
    // "b=c".
    size_t eq = line.find('=');
    if (eq == npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

} // namespace

bool IniFile::Load(const std::string& path) {
    m_lines.clear();
    std::error_code ec;
    // A missing file is a success with no entries, as on a first run. The lines were cleared
    // before this, so a failed load does not leave the previous file's entries behind.
    if (!std::filesystem::exists(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    Parse(text);
    return true;
}

void IniFile::Parse(std::string_view text) {
    m_lines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == npos) {
            m_lines.emplace_back(text.substr(start));
            break;
        }
        m_lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // "\r\n" is one line end, while "\r" or "\n" alone is one too. A line end at the very end
        // of the text adds no empty line, so repeated loading and saving does not make the file
        // grow.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

// The first of several sections with the same name is the one used, for reading and for writing.
size_t IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto name = HeaderName(m_lines[i]);
        if (name && EqualNoCase(*name, section))
            return i;
    }
    return npos;
}

// The index after the section's last line: that of the next header, or the number of lines. The
// argument must be the index of a header line, not npos.
size_t IniFile::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < m_lines.size() && !HeaderName(m_lines[i]))
        ++i;
    return i;
}

// The result indexes the whole list, not the section, and holds until lines are inserted or
// removed. Of duplicate keys the first is found.
size_t IniFile::FindKey(size_t header, std::string_view key) const {
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        auto name = KeyName(m_lines[i]);
        if (name && EqualNoCase(*name, key))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::GetString(std::string_view section,
                                              std::string_view key) const {
    size_t header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    size_t line = FindKey(header, key);
    if (line == npos)
        return std::nullopt;
    std::string_view text = m_lines[line];
    // FindKey accepts only lines with "=", so the search here succeeds. A key with nothing behind
    // the "=" gives an empty string, which differs from the nullopt of a missing key.
    return std::string(Trim(text.substr(text.find('=') + 1)));
}

// Replaces the key's line, adds one to an existing section, or appends a new section, in that
// order of preference. A replaced line takes the caller's spelling of the key. Blanks around the
// value are written but trimmed again by GetString.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    size_t header = FindSection(section);
    if (header == npos) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!m_lines.empty() && !Trim(m_lines.back()).empty())
            m_lines.emplace_back();
        // Appended in steps: GCC 12 warns falsely (-Wrestrict) on "[" + string when optimising.
        std::string head(1, '[');
        head.append(section).append("]");
        m_lines.push_back(std::move(head));
        m_lines.push_back(std::move(line));
        return;
    }
    size_t at = FindKey(header, key);
    if (at != npos) {
        m_lines[at] = std::move(line);
        return;
    }
    // After the section's last non-blank line, so that the blank line before the next
    // section stays where it is.
    size_t end = SectionEnd(header);
    // With "[A]", "a=1", a blank line and "[B]" at 0 to 3, end goes from 3 to 2 and the new key
    // lands under "a=1". Stopping at header + 1 keeps the key below its header when the section
    // holds nothing but blank lines.
    while (end > header + 1 && Trim(m_lines[end - 1]).empty())
        --end;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(end), std::move(line));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    size_t header = FindSection(section);
    if (header == npos)
        return;
    size_t at = FindKey(header, key);
    if (at != npos)
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(at));
}

std::string IniFile::Text() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool IniFile::Save(const std::string& path) const {
    // Failures to make the folder and the writer's FileException alike become false, so callers
    // need no handler.
    try {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare file name has no parent path, and there is then no folder to create.
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        // The span below points into this string, which must therefore live until the write
        // returns.
        std::string text = Text();
        file_io::WriteFileAtomically(
            path,
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (...) {
        return false;
    }
    return true;
}
