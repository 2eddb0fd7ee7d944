// The export's own lines for what GEDCOM cannot say: the current person and the order of the
// partnerships. Each is written only when reading the file back would not give it anyway, so
// a database that needs none of them is written as the format's plain lines.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/GedcomOwnTags.h"
#include "platform/BucketMap.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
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
    const size_t families = m_familyOrder.size();
    std::vector<uint8_t> bucketOf(families);
    InRuns(m_runs, [&](size_t r) {
        char ref[16] = {'F'};
        const size_t end = RunStart(families, r + 1, m_runs);
        for (size_t i = RunStart(families, r, m_runs); i < end; ++i) {
            const char* const last =
                std::to_chars(ref + 1, ref + sizeof ref, m_familyOrder[i]->m_nNumber).ptr;
            const std::string_view key(ref, static_cast<size_t>(last - ref));
            bucketOf[i] = static_cast<uint8_t>(BucketMapHash(key) % BucketMap<int>::kBuckets);
        }
    });
    std::array<std::vector<const CGEDFam*>, BucketMap<int>::kBuckets> buckets;
    for (size_t i = 0; i < families; ++i)
        buckets[bucketOf[i]].push_back(m_familyOrder[i]);
    std::vector<const CGEDFam*> made;
    made.reserve(m_partners.size());
    for (const auto& bucket : buckets)
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
            if (!(*it)->m_strHusband.empty() && !(*it)->m_strWife.empty())
                made.push_back(*it);
    // And those the database has, in its order; written with one partner, a partnership comes
    // back as none.
    const size_t partnerships = m_partners.size();
    std::vector<std::pair<const CPerson*, const CPerson*>>& partners = m_partnerPersons;
    InRuns(m_runs, [&](size_t r) {
        const size_t end = RunStart(partnerships, r + 1, m_runs);
        for (size_t j = RunStart(partnerships, r, m_runs); j < end; ++j)
            if (!partners[j].first || !partners[j].second)
                partners[j] = {};
    });
    std::vector<size_t> place(partnerships); // among those that come back
    size_t k = 0;
    for (size_t j = 0; j < partnerships; ++j)
        if (partners[j].first)
            place[j] = k++;
    if (k != made.size()) {
        m_bMarkPartnerships = true;
        return;
    }
    std::vector<uint8_t> differs(m_runs, 0);
    InRuns(m_runs, [&](size_t r) {
        const size_t end = RunStart(partnerships, r + 1, m_runs);
        for (size_t j = RunStart(partnerships, r, m_runs); j < end && !differs[r]; ++j) {
            const auto [first, second] = partners[j];
            if (first && (made[place[j]]->m_strHusband != first->GetGedcomRef() ||
                          made[place[j]]->m_strWife != second->GetGedcomRef()))
                differs[r] = 1;
        }
    });
    m_bMarkPartnerships = std::find(differs.begin(), differs.end(), 1) != differs.end();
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
