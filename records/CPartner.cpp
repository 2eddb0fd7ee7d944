#include "records/CPartner.h"

#include "platform/Archive.h"

CPartner::CPartner(std::string_view name1, std::string_view name2, std::string_view began,
                   std::string_view ended)
    : m_strPartner1(name1), m_strPartner2(name2), m_began(began), m_ended(ended) {}

bool CPartner::Involves(std::string_view name) const {
    return name == m_strPartner1 || name == m_strPartner2;
}

std::string CPartner::OtherPartner(std::string_view name) const {
    if (name == m_strPartner1)
        return m_strPartner2;
    if (name == m_strPartner2)
        return m_strPartner1;
    return std::string();
}

std::string CPartner::Describe(std::string_view name) const {
    const std::string other = OtherPartner(name);
    if (other.empty())
        return std::string();
    return other + ": " + m_began.Format() + " to " + m_ended.Format();
}

void CPartner::RenamePartner(std::string_view oldName, std::string_view newName) {
    if (oldName == m_strPartner1)
        m_strPartner1 = newName;
    else if (oldName == m_strPartner2)
        m_strPartner2 = newName;
}

void CPartner::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_strPartner1);
        ar.WriteString(m_strPartner2);
        ar << m_began << m_ended;
    } else {
        m_strPartner1 = ar.ReadString();
        m_strPartner2 = ar.ReadString();
        ar >> m_began >> m_ended;
    }
}
