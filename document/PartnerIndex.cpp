/*
 * Copies the list's pointers into an array and files each place in it under the hashes of that
 * partnership's names; a lookup visits the candidates for a name and keeps those that really carry
 * it. The pointers are borrowed from the list, so ask Holds before a lookup and build a new index
 * once it says no.
 */
#include "document/PartnerIndex.h"

#include "platform/WorkerThreads.h"
#include "records/CPartner.h"

#include <utility>

namespace {

// From this many partnerships on, their names are hashed on several threads.
size_t g_inRunsFrom = 65536;

} // namespace

PartnerIndex::PartnerIndex(const List& partners)
    : m_size(partners.size()), m_revision(CPartner::Revision()) {
    m_list.reserve(partners.size());
    for (const auto& p : partners)
        m_list.push_back(p.get());
    // Hashing reads every partnership and both its names, wherever they lie: a large list is
    // hashed in runs side by side, and the runs are filed in their order.
    const size_t count = m_list.size();
    const size_t runs = count >= g_inRunsFrom ? WorkerThreadCount() : 1;
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> hashed(runs);
    SideBySide(runs, [&](size_t r) {
        // With 10 partnerships and 3 runs the bounds are 0 to 3, 3 to 6 and 6 to 10: each run ends
        // where the next begins, so no place is skipped or hashed twice.
        const size_t begin = count * r / runs, end = count * (r + 1) / runs;
        std::vector<std::pair<uint32_t, uint32_t>>& out = hashed[r];
        out.reserve(2 * (end - begin));
        constexpr size_t kAhead = 8;
        for (size_t i = begin; i < end; ++i) {
            if (i + kAhead < end)
                __builtin_prefetch(m_list[i + kAhead]);
            // Finding a name's text means reading the partnership itself, so the names are
            // prefetched at 4 places ahead, after the object was requested at 8.
            if (i + kAhead / 2 < end) {
                __builtin_prefetch(m_list[i + kAhead / 2]->GetPartner1().data());
                __builtin_prefetch(m_list[i + kAhead / 2]->GetPartner2().data());
            }
            const CPartner& p = *m_list[i];
            const auto place = static_cast<uint32_t>(i);
            out.emplace_back(NameBuckets::HashOf(p.GetPartner1()), place);
            if (p.GetPartner2() != p.GetPartner1())
                out.emplace_back(NameBuckets::HashOf(p.GetPartner2()), place);
        }
    });
    m_partners.FileParts(hashed, std::vector<uint32_t>(hashed.size(), 0));
}

void PartnerIndex::SetInRunsFrom(size_t partnerships) {
    g_inRunsFrom = partnerships;
}

bool PartnerIndex::Holds(const List& partners) const {
    // Equal length and revision do not tell two lists apart: pass the list the index was built
    // from.
    return m_size == partners.size() && m_revision == CPartner::Revision();
}

void PartnerIndex::AppendPartnerships(std::string_view name,
                                      std::vector<const CPartner*>& out) const {
    m_partners.ForEachCandidate(name, [&](uint32_t place) {
        const CPartner* p = m_list[place];
        // A candidate may carry another name, so the full names decide.
        if (p->GetPartner1() == name || p->GetPartner2() == name)
            out.push_back(p);
    });
}
