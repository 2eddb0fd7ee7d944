/*
 * Lower-cases a path and cuts it from the front: the drive at the first colon, the directory at
 * the last separator, the rest at its last dot.
 */
#include "records/CPathParts.h"

#include "platform/Text.h"

CPathParts::CPathParts(std::string_view path) {
    const std::string lower = text::ToLower(path);
    std::string_view rest = lower;

    const size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
        m_strDrive = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }

    // Paths written on Windows use '\', paths chosen here '/'; either ends the directory.
    std::string_view file = rest;
    const size_t slash = rest.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        m_strDir = rest.substr(0, slash);
        file = rest.substr(slash + 1);
    }

    // Searching the file part alone ignores dots in directories: "c:\a.b\tree" gives the name
    // "tree" and no extension.
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) {
        m_strName = file.substr(0, dot);
        m_strExt = file.substr(dot + 1);
    } else {
        m_strName = file;
    }
}
