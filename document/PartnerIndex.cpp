#include "document/PartnerIndex.h"

#include "records/CPartner.h"

PartnerIndex::PartnerIndex(const List& partners)
    : m_partners(2 * partners.size()), m_size(partners.size()), m_revision(CPartner::Revision()) {
    for (const auto& p : partners) {
        m_partners.Add(p->GetPartner1(), p.get());
        if (p->GetPartner2() != p->GetPartner1())
            m_partners.Add(p->GetPartner2(), p.get());
    }
    m_partners.Finish();
}

bool PartnerIndex::Holds(const List& partners) const {
    return m_size == partners.size() && m_revision == CPartner::Revision();
}

void PartnerIndex::AppendPartnerships(std::string_view name,
                                      std::vector<const CPartner*>& out) const {
    m_partners.ForEach(name, [&](const CPartner* p) { out.push_back(p); });
}
