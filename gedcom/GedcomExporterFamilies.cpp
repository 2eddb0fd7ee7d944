// The export's families: every pair of parents a person names, and every partnership, made into
// the families the file holds, numbered and keyed exactly as one walk through the database in
// order would make them. A large database spends most of its export here, so the work is cut
// into pieces that threads do side by side: a piece is a range of persons (or partnerships, or
// families), or the couples whose hash falls into one part, walked in the database's order; what
// depends on the order (the numbers) is worked out in one short pass over plain numbers.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/TextArena.h"
#include "gedcom/TextIndex.h"
#include "platform/BucketMap.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

size_t GedcomExporter::RunStart(size_t count, size_t r, size_t runs) {
    return count * r / runs;
}

namespace {

// Both names in byte order: a couple is the same in either order.
std::pair<std::string_view, std::string_view> Sorted(std::string_view a, std::string_view b) {
    return b < a ? std::pair(b, a) : std::pair(a, b);
}

uint64_t Mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 29;
    return h;
}

// The couple's hash, the same in either order, never 0.
uint64_t CoupleHash(std::string_view a, std::string_view b) {
    const auto [first, second] = Sorted(a, b);
    const std::hash<std::string_view> hash;
    const uint64_t h = Mix(hash(first) * 0x9E3779B97F4A7C15ull + hash(second));
    return h != 0 ? h : 1;
}

// The part of a hash: its high bits, so that the low ones still spread a part's table.
size_t PartOf(uint64_t hash, size_t parts) {
    return static_cast<size_t>(hash >> 40) % parts;
}

uint32_t TagOf(uint64_t hash) {
    return static_cast<uint32_t>(hash);
}

// Whether a1 + a2 and b1 + b2 spell the same text.
bool SameConcatenation(std::string_view a1, std::string_view a2, std::string_view b1,
                       std::string_view b2) {
    if (a1.size() + a2.size() != b1.size() + b2.size())
        return false;
    if (a1.size() > b1.size()) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    const size_t d = b1.size() - a1.size();
    return b1.substr(0, a1.size()) == a1 && a2.substr(0, d) == b1.substr(a1.size()) &&
           a2.substr(d) == b2;
}

// The record number in a person reference "@I12@"; 0 for none.
int32_t PersonNumber(std::string_view ref) {
    if (ref.size() < 4 || ref.substr(0, 2) != "@I" || ref.back() != '@')
        return 0;
    int32_t n = 0;
    for (char c : ref.substr(2, ref.size() - 3)) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The separator of the suffixes that tell families of the same key apart.
constexpr char kKeySeparator = '\x1F';

} // namespace

GedcomExporter::CoupleEntry*
GedcomExporter::CoupleTable::Find(std::string_view first, std::string_view second, uint64_t hash) {
    const uint32_t id = index.Find(TagOf(hash), [&](uint32_t i) {
        return entries[i].first == first && entries[i].second == second;
    });
    return id == IdHashTable::kNone ? nullptr : &entries[id];
}

GedcomExporter::CoupleEntry&
GedcomExporter::CoupleTable::Add(std::string_view first, std::string_view second, uint64_t hash) {
    index.Insert(TagOf(hash), static_cast<uint32_t>(entries.size()));
    CoupleEntry& entry = entries.emplace_back();
    entry.first = first;
    entry.second = second;
    return entry;
}

const CPerson* GedcomExporter::Registered(std::string_view name) const {
    const auto* person = m_doc.m_mapPersons.Lookup(name);
    return person ? person->get() : nullptr;
}

void GedcomExporter::AssignPersonNumbers() {
    StartStage("Exporting GEDCOM (1)--assign IDs to people", m_doc.m_mapPersons.size());
    // The later stages walk the registry's order from this list, which threads make bucket by
    // bucket: a walk goes from person to person, each lying where it was made.
    const auto& registry = m_doc.m_mapPersons;
    m_runs = RunsFor(registry.size());
    m_persons = WalkedInBuckets<CPerson*>(
        registry, m_runs,
        [this](size_t walkers, const std::function<void(size_t)>& work) { InRuns(walkers, work); },
        [](const auto& person) { return person.get(); });
    const size_t count = m_persons.size();
    InRuns(m_runs, [&](size_t r) {
        const size_t end = RunStart(count, r + 1, m_runs);
        for (size_t i = RunStart(count, r, m_runs); i < end; ++i) {
            Prefetch(i + 8);
            m_persons[i]->SetTag(static_cast<int32_t>(i + 1));
            m_persons[i]->SetOrder(0);
        }
    });
    StageDone(count);
}

void GedcomExporter::FillParents(CGEDFam& family, std::string_view a1, std::string_view a2) const {
    const CPerson* p1 = Registered(a1);
    const CPerson* p2 = a2.empty() ? nullptr : Registered(a2);
    if (p1 && p2 && p1->GetSex() == p2->GetSex()) {
        // Two parents of the same sex keep the child's order, which the import reads back as
        // husband then wife.
        family.m_strHusband = p1->GetGedcomRef();
        family.m_strWife = p2->GetGedcomRef();
        return;
    }
    bool wifeFilled = false;
    if (p1) {
        if (p1->GetSex() == CPerson::kMale) {
            family.m_strHusband = p1->GetGedcomRef();
        } else {
            family.m_strWife = p1->GetGedcomRef();
            wifeFilled = true;
        }
    }
    if (p2) {
        if (wifeFilled)
            family.m_strHusband = p2->GetGedcomRef();
        else
            family.m_strWife = p2->GetGedcomRef();
    }
}

void GedcomExporter::BuildParentFamilies() {
    StartStage("Exporting GEDCOM (2)--assign IDs to anscestors", m_doc.m_mapPersons.size());
    const size_t runs = m_runs;
    const size_t count = m_persons.size();

    // The partnerships in their order, and the first of each couple, which gives the couple's
    // family as parents its dates.
    m_partners.reserve(m_doc.m_listPartners.size());
    for (const auto& p : m_doc.m_listPartners)
        m_partners.push_back(p.get());
    const size_t partnerships = m_partners.size();
    m_partnerHashes.resize(partnerships);
    m_partnerCouples.resize(partnerships);
    InRuns(runs, [&](size_t r) {
        const size_t end = RunStart(partnerships, r + 1, runs);
        for (size_t j = RunStart(partnerships, r, runs); j < end; ++j) {
            m_partnerCouples[j] =
                Sorted(m_partners[j]->GetPartner1(), m_partners[j]->GetPartner2());
            m_partnerHashes[j] = CoupleHash(m_partnerCouples[j].first, m_partnerCouples[j].second);
        }
    });
    std::vector<CoupleTable> firstPartnership(runs);
    InRuns(runs, [&](size_t part) {
        CoupleTable& table = firstPartnership[part];
        table.index.Reserve(partnerships / runs + 16);
        for (size_t j = 0; j < partnerships; ++j) {
            // Either name empty, the one that sorts first is.
            const auto [first, second] = m_partnerCouples[j];
            if (PartOf(m_partnerHashes[j], runs) != part || first.empty())
                continue;
            if (!table.Find(first, second, m_partnerHashes[j]))
                table.Add(first, second, m_partnerHashes[j]).family = static_cast<int32_t>(j);
        }
    });

    // Every pair of ancestors that persons name, in the registry's order: those of person i are
    // the pairs start[i] up to start[i + 1]. The first two ancestors are the family the person is
    // a child of; any further ones (files of other programs bring a birth and an adoptive
    // family) are families of their own, two by two, so that none of them is lost.
    std::vector<uint32_t> start(count + 1, 0);
    InRuns(runs, [&](size_t r) {
        const size_t end = RunStart(count, r + 1, runs);
        for (size_t i = RunStart(count, r, runs); i < end; ++i)
            start[i + 1] = static_cast<uint32_t>((m_persons[i]->m_ancestors.size() + 1) / 2);
    });
    for (size_t i = 0; i < count; ++i)
        start[i + 1] += start[i];
    const size_t pairs = start[count];
    std::vector<uint32_t> owner(pairs);
    std::vector<uint64_t> hashes(pairs);
    // Each pair's names in byte order, and whether the person names them the other way round,
    // read from the persons once: the parts below would otherwise go through each person to
    // its ancestors again, memory far apart, for every pair.
    std::vector<std::pair<std::string_view, std::string_view>> couple(pairs);
    std::vector<uint8_t> swapped(pairs);
    auto namesOf = [&](size_t g) {
        return swapped[g] ? std::pair(couple[g].second, couple[g].first) : couple[g];
    };
    InRuns(runs, [&](size_t r) {
        const size_t end = RunStart(count, r + 1, runs);
        for (size_t i = RunStart(count, r, runs); i < end; ++i) {
            const AncestorList& ancestors = m_persons[i]->m_ancestors;
            for (size_t g = start[i]; g < start[i + 1]; ++g) {
                owner[g] = static_cast<uint32_t>(i);
                const size_t a = 2 * (g - start[i]);
                const std::string_view a1 = ancestors[a];
                const std::string_view a2 =
                    a + 1 < ancestors.size() ? std::string_view(ancestors[a + 1]) : "";
                swapped[g] = a2 < a1;
                couple[g] = swapped[g] ? std::pair(a2, a1) : std::pair(a1, a2);
                hashes[g] = CoupleHash(couple[g].first, couple[g].second);
            }
        }
    });

    // Each pair's family: a couple's first pair makes it. Each part finds its couples' first
    // pairs (family[g] is then the place of the first); one pass in order numbers them.
    std::vector<uint32_t> family(pairs);
    m_couples.assign(runs, CoupleTable{});
    InRuns(runs, [&](size_t part) {
        CoupleTable& table = m_couples[part];
        table.index.Reserve((pairs + partnerships) / runs + 16);
        for (size_t g = 0; g < pairs; ++g) {
            if (PartOf(hashes[g], runs) != part)
                continue;
            const auto [first, second] = couple[g];
            if (const CoupleEntry* known = table.Find(first, second, hashes[g])) {
                family[g] = static_cast<uint32_t>(known->family);
            } else {
                table.Add(first, second, hashes[g]).family = static_cast<int32_t>(g);
                family[g] = static_cast<uint32_t>(g);
            }
        }
    });
    std::vector<uint32_t> firstPair;
    firstPair.reserve(pairs / 2);
    for (size_t g = 0; g < pairs; ++g) {
        if (family[g] == g) {
            firstPair.push_back(static_cast<uint32_t>(g));
            family[g] = static_cast<uint32_t>(firstPair.size());
        } else {
            family[g] = family[family[g]];
        }
    }
    const size_t families = firstPair.size();
    m_nFamilies = static_cast<int32_t>(families);
    m_familyRecords.Grow(families, runs);
    m_familyNames.assign(families, FamilyNames{});

    // The children of each family, in the registry's order.
    std::vector<uint32_t> childEnd(families + 1, 0);
    for (size_t g = 0; g < pairs; ++g)
        ++childEnd[family[g]];
    for (size_t f = 1; f <= families; ++f)
        childEnd[f] += childEnd[f - 1];
    std::vector<uint32_t> children(pairs);
    {
        std::vector<uint32_t> next(childEnd.begin(), childEnd.end() - 1);
        for (size_t g = 0; g < pairs; ++g)
            children[next[family[g] - 1]++] = owner[g];
    }

    std::vector<std::vector<std::pair<int32_t, int32_t>>> further(runs);
    InRuns(runs, [&](size_t r) {
        for (CoupleEntry& entry : m_couples[r].entries)
            entry.family = static_cast<int32_t>(family[static_cast<size_t>(entry.family)]);
        const size_t end = RunStart(count, r + 1, runs);
        for (size_t i = RunStart(count, r, runs); i < end; ++i) {
            CPerson& person = *m_persons[i];
            for (size_t g = start[i]; g < start[i + 1]; ++g) {
                const auto number = static_cast<int32_t>(family[g]);
                if (g == start[i])
                    person.SetOrder(number);
                else
                    further[r].emplace_back(person.GetTag(), number);
            }
        }
        const size_t last = RunStart(families, r + 1, runs);
        for (size_t f = RunStart(families, r, runs); f < last; ++f) {
            const auto [a1, a2] = namesOf(firstPair[f]);
            m_familyNames[f] = {a1, a2};
            CGEDFam& made = m_familyRecords[f];
            if (!a1.empty() && !a2.empty() && a1 != a2) {
                const uint64_t hash = hashes[firstPair[f]];
                const auto [first, second] = couple[firstPair[f]];
                if (const CoupleEntry* p =
                        firstPartnership[PartOf(hash, runs)].Find(first, second, hash)) {
                    const CPartner& partnership = *m_partners[static_cast<size_t>(p->family)];
                    made.m_strDivorce = partnership.GetEndedText();
                    made.m_strMarriage = partnership.GetBeganText();
                }
            }
            FillParents(made, a1, a2);
            made.m_children.reserve(childEnd[f + 1] - childEnd[f]);
            for (uint32_t c = childEnd[f]; c < childEnd[f + 1]; ++c)
                made.m_children.push_back(m_persons[children[c]]->GetGedcomRef());
        }
    });
    for (const auto& run : further)
        for (const auto& [tag, number] : run)
            m_moreParentFamilies[tag].push_back(number);
    StageDone(count);
}

void GedcomExporter::BuildPartnerFamilies() {
    StartStage("Exporting GEDCOM (3)--assign IDs to partners", m_doc.m_listPartners.size());
    const size_t runs = m_runs;
    const size_t partnerships = m_partners.size();

    // Each partnership's family: the couple's family as parents, unless a partnership has given
    // that its partners already; a couple's second partnership (they married again) is a family
    // of its own, or its dates would replace the first's. The new ones are numbered in order.
    enum : uint8_t { kKnown, kNew, kAgain };
    std::vector<uint8_t> kind(partnerships, kKnown);
    std::vector<int32_t> number(partnerships, 0);
    InRuns(runs, [&](size_t part) {
        CoupleTable& table = m_couples[part];
        for (size_t j = 0; j < partnerships; ++j) {
            const uint64_t hash = m_partnerHashes[j];
            if (PartOf(hash, runs) != part)
                continue;
            const auto [first, second] = m_partnerCouples[j];
            if (CoupleEntry* known = table.Find(first, second, hash)) {
                if (known->partnered) {
                    kind[j] = kAgain;
                } else {
                    known->partnered = true;
                    number[j] = known->family;
                }
            } else {
                table.Add(first, second, hash).partnered = true;
                kind[j] = kNew;
            }
        }
    });
    for (size_t j = 0; j < partnerships; ++j) {
        if (kind[j] == kKnown)
            continue;
        number[j] = ++m_nFamilies;
    }
    m_familyRecords.Grow(static_cast<size_t>(m_nFamilies), runs);
    m_familyNames.resize(static_cast<size_t>(m_nFamilies));
    m_couples.clear();
    std::vector<std::pair<std::string_view, std::string_view>>().swap(m_partnerCouples);
    m_partnershipOf.assign(m_familyRecords.size(), PartnershipPlace{});
    m_partnerPersons.resize(partnerships);

    // Every partnership has a family of its own now: the threads fill different ones.
    InRuns(runs, [&](size_t r) {
        const size_t end = RunStart(partnerships, r + 1, runs);
        for (size_t j = RunStart(partnerships, r, runs); j < end; ++j) {
            const CPartner& p = *m_partners[j];
            const auto at = static_cast<size_t>(number[j] - 1);
            CGEDFam* family = &m_familyRecords[at];
            PartnershipPlace& place = m_partnershipOf[at];
            place = {&p, j + 1};
            if (kind[j] != kKnown)
                m_familyNames[at] = {p.GetPartner1(), p.GetPartner2(), kind[j] == kAgain};
            family->m_strDivorce = p.GetEndedText();
            family->m_strMarriage = p.GetBeganText();
            const CPerson* first = Registered(p.GetPartner1());
            const CPerson* second = Registered(p.GetPartner2());
            m_partnerPersons[j] = {first, second};
            if (first && second && first->GetSex() == second->GetSex()) {
                // Partners of the same sex both have a slot, in the partnership's order; but
                // when they are parents, in the order their child names them, which the import
                // gives back as its ancestors' order (the partnership is the same in either
                // order).
                std::string husband = first->GetGedcomRef(), wife = second->GetGedcomRef();
                if (family->m_strHusband != wife || family->m_strWife != husband) {
                    family->m_strHusband = std::move(husband);
                    family->m_strWife = std::move(wife);
                }
            } else {
                family->m_strHusband.clear();
                family->m_strWife.clear();
                if (first) {
                    if (first->GetSex() == CPerson::kMale)
                        family->m_strHusband = first->GetGedcomRef();
                    else
                        family->m_strWife = first->GetGedcomRef();
                }
                if (second) {
                    if (second->GetSex() == CPerson::kMale && family->m_strHusband.empty())
                        family->m_strHusband = second->GetGedcomRef();
                    else
                        family->m_strWife = second->GetGedcomRef();
                }
            }
            // The family's partners are final now; the import names the husband first.
            place.wifeFirst = first && second && first != second &&
                              family->m_strWife == first->GetGedcomRef() &&
                              family->m_strHusband == second->GetGedcomRef();
        }
    });
    AssignFamilyKeys();
    OrderFamilies();
    IndexSpouses();
    StageDone(partnerships);
}

void GedcomExporter::AssignFamilyKeys() {
    // A family's key puts the name that sorts first in front. Two different couples may spell
    // the same concatenation ('Ann' + 'Bob Lee' and 'AnnBob' + ' Lee'): the later one then
    // takes the first suffix that no family made before it has. A couple's further
    // partnership starts its key from its number, which no other family's key holds.
    const size_t families = m_familyRecords.size();
    const size_t runs = m_runs;
    m_familyBuckets.assign(families, 0);
    std::vector<uint64_t> hashes(families, 0); // of the keys without a number; 0 for those
    std::vector<uint8_t> separated(runs, 0);   // a name holds the suffixes' separator
    auto keyOf = [this](size_t f, std::string& key) {
        const FamilyNames& names = m_familyNames[f];
        key.assign(names.inOrder ? names.name1 : names.name2)
            .append(names.inOrder ? names.name2 : names.name1);
        if (names.again)
            key.append(1, kKeySeparator).append("#").append(std::to_string(f + 1));
    };
    InRuns(runs, [&](size_t r) {
        std::string key;
        const size_t end = RunStart(families, r + 1, runs);
        for (size_t f = RunStart(families, r, runs); f < end; ++f) {
            FamilyNames& names = m_familyNames[f];
            names.inOrder = text::Compare(names.name1, names.name2) <= 0;
            if (names.name1.find(kKeySeparator) != std::string_view::npos ||
                names.name2.find(kKeySeparator) != std::string_view::npos)
                separated[r] = 1;
            keyOf(f, key);
            m_familyBuckets[f] =
                static_cast<uint8_t>(BucketMapHash(key) % BucketMap<int>::kBuckets);
            if (!names.again)
                hashes[f] = std::max<uint64_t>(Mix(std::hash<std::string>{}(key)), 1);
        }
    });
    if (std::find(separated.begin(), separated.end(), 1) != separated.end()) {
        // A suffix could then spell another family's key: only the walk in order tells.
        AssignFamilyKeysOneByOne();
        return;
    }
    // Without the separator in any name, a suffixed key is never another key: the k-th family
    // of a key takes the suffix k.
    std::vector<std::vector<std::pair<size_t, size_t>>> repeats(runs);
    InRuns(runs, [&](size_t part) {
        IdHashTable index;
        index.Reserve(families / runs + 16);
        std::vector<std::pair<size_t, size_t>> seen; // a key's first family, its count
        auto same = [this](size_t a, size_t b) {
            const FamilyNames& x = m_familyNames[a];
            const FamilyNames& y = m_familyNames[b];
            return SameConcatenation(x.inOrder ? x.name1 : x.name2, x.inOrder ? x.name2 : x.name1,
                                     y.inOrder ? y.name1 : y.name2, y.inOrder ? y.name2 : y.name1);
        };
        for (size_t f = 0; f < families; ++f) {
            if (hashes[f] == 0 || PartOf(hashes[f], runs) != part)
                continue;
            const uint32_t id =
                index.Find(TagOf(hashes[f]), [&](uint32_t i) { return same(seen[i].first, f); });
            if (id == IdHashTable::kNone) {
                index.Insert(TagOf(hashes[f]), static_cast<uint32_t>(seen.size()));
                seen.emplace_back(f, 0);
            } else {
                repeats[part].emplace_back(f, ++seen[id].second);
            }
        }
    });
    std::string key;
    for (const auto& part : repeats)
        for (const auto& [f, n] : part) {
            keyOf(f, key);
            key.append(1, kKeySeparator).append(std::to_string(n));
            m_familyBuckets[f] =
                static_cast<uint8_t>(BucketMapHash(key) % BucketMap<int>::kBuckets);
        }
}

void GedcomExporter::AssignFamilyKeysOneByOne() {
    TextIndex<bool, std::string_view> keys;
    TextArena stored;
    keys.Reserve(m_familyNames.size());
    std::string key;
    for (size_t f = 0; f < m_familyNames.size(); ++f) {
        const FamilyNames& names = m_familyNames[f];
        key.assign(names.inOrder ? names.name1 : names.name2)
            .append(names.inOrder ? names.name2 : names.name1);
        if (names.again)
            key.append(1, kKeySeparator).append("#").append(std::to_string(f + 1));
        const size_t base = key.size();
        for (int n = 1; keys.Find(key); ++n) {
            key.resize(base);
            key.append(1, kKeySeparator).append(std::to_string(n));
        }
        keys.Insert(stored.Store(key), true);
        m_familyBuckets[f] = static_cast<uint8_t>(BucketMapHash(key) % BucketMap<int>::kBuckets);
    }
}

void GedcomExporter::OrderFamilies() {
    // Bucket by bucket, and within a bucket the family made last first.
    m_familyOrder = InBucketWalkOrder(m_familyRecords, m_familyBuckets);
}

void GedcomExporter::IndexSpouses() {
    // Each person's own families, found once instead of by a walk over all families per person:
    // counted first, then filled in the family map's order.
    struct Spouses {
        int32_t husband, wife, family;
    };
    const size_t families = m_familyOrder.size();
    std::vector<Spouses> spouses(families);
    InRuns(m_runs, [&](size_t r) {
        const size_t end = RunStart(families, r + 1, m_runs);
        for (size_t i = RunStart(families, r, m_runs); i < end; ++i) {
            const CGEDFam& family = *m_familyOrder[i];
            Spouses& s = spouses[i];
            s = {PersonNumber(family.m_strHusband), PersonNumber(family.m_strWife),
                 family.m_nNumber};
            if (s.wife == s.husband)
                s.wife = 0;
        }
    });
    m_spouseStart.assign(m_persons.size() + 2, 0);
    for (const Spouses& s : spouses)
        for (int32_t k : {s.husband, s.wife})
            if (k > 0)
                ++m_spouseStart[static_cast<size_t>(k) + 1];
    for (size_t k = 1; k < m_spouseStart.size(); ++k)
        m_spouseStart[k] += m_spouseStart[k - 1];
    m_spouseFamilies.resize(m_spouseStart.back());
    std::vector<uint32_t> next(m_spouseStart.begin(), m_spouseStart.end() - 1);
    for (const Spouses& s : spouses)
        for (int32_t k : {s.husband, s.wife})
            if (k > 0)
                m_spouseFamilies[next[static_cast<size_t>(k)]++] = s.family;
}
