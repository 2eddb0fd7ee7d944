// The export's own lines for what GEDCOM cannot say: the current person and the order of the
// partnerships. Each is written only when reading the file back would not give it anyway, so
// a database that needs none of them is written as the format's plain lines.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/GedcomOwnTags.h"
#include "platform/BucketMap.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

const CPerson* GedcomExporter::CurrentToMark() {
    // The import makes the first person of the registry current, and the registry of a file of
    // this program's comes back in the order it was written.
    const std::string& name = m_doc.m_current.m_strName;
    if (name.empty() || m_persons.empty() || m_persons.front()->GetName() == name)
        return nullptr;
    return Registered(name);
}

void GedcomExporter::MarkPartnershipOrder() {
    // The partnerships the import would make, in its order: every family with a husband and a
    // wife, taken in the order in which the import's map of family references is walked
    // (BucketMap's: bucket by bucket, within a bucket the reference added last first). The
    // walk is worked out from the references' buckets, without building the map itself.
    std::array<std::vector<const CGEDFam*>, BucketMap<int>::kBuckets> buckets;
    char ref[16] = {'F'};
    for (const CGEDFam* family : m_familyOrder) {
        const char* const end = std::to_chars(ref + 1, ref + sizeof ref, family->m_nNumber).ptr;
        const std::string_view key(ref, static_cast<size_t>(end - ref));
        buckets[BucketMapHash(key) % BucketMap<int>::kBuckets].push_back(family);
    }
    std::vector<const CGEDFam*> made;
    made.reserve(m_doc.m_listPartners.size());
    for (const auto& bucket : buckets)
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
            if (!(*it)->m_strHusband.empty() && !(*it)->m_strWife.empty())
                made.push_back(*it);
    // And those the database has, in its order.
    size_t k = 0;
    bool same = true;
    for (const auto& p : m_doc.m_listPartners) {
        const CPerson* first = Registered(p->GetPartner1());
        const CPerson* second = Registered(p->GetPartner2());
        if (!first || !second)
            continue; // written with one partner, it comes back as no partnership
        if (k >= made.size() || made[k]->m_strHusband != first->GetGedcomRef() ||
            made[k]->m_strWife != second->GetGedcomRef()) {
            same = false;
            break;
        }
        ++k;
    }
    m_bMarkPartnerships = !same || k != made.size();
}

void GedcomExporter::WritePartnershipMark(Output& out, const CGEDFam& family) const {
    const size_t i = static_cast<size_t>(family.m_nNumber - 1);
    if (!m_bMarkPartnerships || i >= m_partnershipOf.size() || !m_partnershipOf[i].partnership)
        return;
    if (family.m_strHusband.empty() || family.m_strWife.empty())
        return; // it comes back as no partnership, wherever it stood
    const PartnershipPlace& place = m_partnershipOf[i];
    std::string line = "1 ";
    line.append(kPartnershipTag).append(" ").append(std::to_string(place.place));
    // The import names the husband first; a partnership that names the wife first says so.
    if (place.wifeFirst)
        line.append(" ").append(kWifeFirst);
    WriteTextLine(out, line);
}
