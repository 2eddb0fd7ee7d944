#pragma once
// A picture file path split into lower-cased drive, directory, name and extension, for ordering
// and labelling persons by their picture's file name.

#include <string>
#include <string_view>

class CPathParts {
public:
    CPathParts() = default;
    explicit CPathParts(std::string_view path);

    std::string m_strDrive; // before the first ':'
    std::string m_strDir;   // up to the last separator
    std::string m_strName;  // the file name without its extension
    std::string m_strExt;   // after the file name's last '.'
};
