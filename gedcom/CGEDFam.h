#pragma once
// A family as GEDCOM sees it: two partners, the dates of the partnership and the children. The
// program's own data has no families, so this record exists only while a file is read or
// written.
//
// Reading, the fields hold what the FAM record said (cross-references without "@", and the
// date texts of the MARR and DIV structures). Writing, they hold what is written: person
// references such as "@I12@", the partnership's dates as numeric text, and the family number.

#include <cstdint>
#include <string>
#include <vector>

class CGEDFam {
public:
    std::string m_strDivorce;
    std::string m_strMarriage;
    std::vector<std::string> m_children;
    std::string m_strHusband;
    std::string m_strWife;
    // Written as "@F%d@". Wide enough for more families than a 16-bit number counts.
    int32_t m_nNumber = 0;
};
