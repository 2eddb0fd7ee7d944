#pragma once
// The initialisation file of the old platform: "[Section]" headers and "key=value" lines. Keys
// and sections are found without regard to ASCII case, as the platform's profile functions did;
// writing replaces a key's line where it stands, so the rest of the file (comments, sections of
// other programs, the order of lines) survives a write untouched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    IniFile() = default;

    // Reads the file; a file that does not exist gives an empty IniFile and true. False only when
    // the file exists but cannot be read (the IniFile is then empty).
    bool Load(const std::string& path);
    // Parses the text of a whole file (lines end at LF, CR LF or CR).
    void Parse(std::string_view text);

    // The value of the key, without the blanks around it; nullopt when the key is absent.
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;
    // Sets the key's line to "key=value", adding the key (and the section) when absent.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line when present.
    void DeleteKey(std::string_view section, std::string_view key);

    // The whole file as it would be written, lines ended by LF.
    std::string Text() const;
    // Writes the file, creating its folder when needed; replaces the old file only when all
    // was written. False when it could not be written.
    bool Save(const std::string& path) const;

private:
    // Index of the section's header line; npos when absent.
    size_t FindSection(std::string_view section) const;
    // Index of the key's line within the section starting at header; npos when absent.
    size_t FindKey(size_t header, std::string_view key) const;
    // One past the section's last line.
    size_t SectionEnd(size_t header) const;

    std::vector<std::string> m_lines;
};
