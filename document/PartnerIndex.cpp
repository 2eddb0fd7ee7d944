#include "document/PartnerIndex.h"

#include "records/CPartner.h"

PartnerIndex::PartnerIndex(const List& partners)
    : m_size(partners.size()), m_revision(CPartner::Revision()) {
    m_list.reserve(partners.size());
    m_partners.Reserve(2 * partners.size());
    for (const auto& p : partners) {
        const auto place = static_cast<uint32_t>(m_list.size());
        m_list.push_back(p.get());
        m_partners.Add(p->GetPartner1(), place);
        if (p->GetPartner2() != p->GetPartner1())
            m_partners.Add(p->GetPartner2(), place);
    }
    m_partners.Finish();
}

bool PartnerIndex::Holds(const List& partners) const {
    return m_size == partners.size() && m_revision == CPartner::Revision();
}

void PartnerIndex::AppendPartnerships(std::string_view name,
                                      std::vector<const CPartner*>& out) const {
    m_partners.ForEachCandidate(name, [&](uint32_t place) {
        const CPartner* p = m_list[place];
        if (p->GetPartner1() == name || p->GetPartner2() == name)
            out.push_back(p);
    });
}
