#pragma once
// Everything a database holds, as one text: the registry in its walking order with every stored
// field, the partnerships in list order and the current person. Two documents hold the same
// database exactly when their dumps are equal.

#include "document/CKinfolioDoc.h"

#include <string>

namespace fuzz_entry {

inline void DumpDate(std::string& out, const CGenDate& d) {
    out += std::to_string(d.m_nDay) + "." + std::to_string(d.m_nMonth) + "." +
           std::to_string(d.m_nYear) + "|";
}

inline std::string DumpDocument(const CKinfolioDoc& doc, bool withCurrent = true) {
    std::string out = withCurrent ? "current:" + doc.m_current.m_strName + "\n" : std::string();
    for (const auto& entry : doc.m_mapPersons) {
        const CPerson& p = *entry.value;
        out += "key:" + entry.key() + "|name:" + p.m_strName + "|sex:" + std::to_string(p.m_nSex) +
               "|";
        DumpDate(out, p.m_born);
        DumpDate(out, p.m_died);
        out += "pic:" + p.m_strPicture + "|bio:" + p.m_strBiography + "|";
        for (const std::string& a : p.m_ancestors)
            out += "anc:" + a + "|";
        out += "\n";
    }
    for (const auto& partner : doc.m_listPartners) {
        out += "partners:" + partner->GetPartner1() + "|" + partner->GetPartner2() + "|";
        DumpDate(out, partner->m_began);
        DumpDate(out, partner->m_ended);
        out += "\n";
    }
    return out;
}

} // namespace fuzz_entry
