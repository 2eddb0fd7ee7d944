#pragma once
// The partnerships of any person by name, found without walking the whole list for each: every
// partnership is filed under both its names (once when they are the same), in list order. The
// partnerships involving a name are those filed under it, in the order FillPartnerText gives.
//
// An index holds as long as the list keeps its length and no partnership anywhere has been
// made, destroyed or renamed (CPartner::Revision); Holds tells.

#include "document/NameBuckets.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

class CPartner;

class PartnerIndex {
public:
    using List = std::list<std::unique_ptr<CPartner>>;

    explicit PartnerIndex(const List& partners);

    // For tests: from how many partnerships on the names are hashed in runs, on several threads.
    static void SetInRunsFrom(size_t partnerships);

    bool Holds(const List& partners) const;
    // Appends the partnerships involving the name to out.
    void AppendPartnerships(std::string_view name, std::vector<const CPartner*>& out) const;

private:
    std::vector<const CPartner*> m_list; // in list order
    NameBuckets m_partners;              // places in m_list, under each partner name
    size_t m_size = 0;
    uint64_t m_revision = 0;
};
