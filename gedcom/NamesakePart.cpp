#include "gedcom/NamesakePart.h"

#include "records/CNameParts.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

} // namespace

uint64_t NamesakePart::StemHashOf(std::string_view name, uint64_t nameHash) {
    const size_t comma = name.find(',');
    return comma == std::string_view::npos ? nameHash : HashOf(name.substr(0, comma));
}

NamesakePart::Outcome NamesakePart::Take(std::string_view name, uint64_t nameHash,
                                         std::string& unique) {
    if (m_irregular)
        return Outcome::irregular;
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) {
        auto [found, isNew] = m_plain.Insert(name, nameHash, kNoChain);
        if (isNew)
            return Outcome::asItIs;
        if (*found == kNoChain) {
            *found = static_cast<int32_t>(m_chainLast.size());
            m_chainLast.emplace_back(name);
        }
        const bool kept = m_keepingStems.Size() != 0 && m_keepingStems.Find(name, nameHash);
        return Walk(*found, name, nameHash, kept, true, unique);
    }
    const std::string_view stem = name.substr(0, comma);
    const uint64_t stemHash = HashOf(stem);
    m_keepingStems.Insert(stem, stemHash, 0);
    if (!TakenWithComma(stem, stemHash, name, nameHash)) {
        m_commaNames.Insert(name, nameHash, kNoChain);
        return Outcome::asItIs;
    }
    // Taken: by a name kept, or by the plain name's chain (then it is kept from now on, as the
    // base of a chain of its own).
    int32_t* found = m_commaNames.Insert(name, nameHash, kNoChain).first;
    if (*found == kNoChain) {
        *found = static_cast<int32_t>(m_chainLast.size());
        m_chainLast.emplace_back(name);
    }
    return Walk(*found, stem, stemHash, true, false, unique); // `found` moves as names are added
}

NamesakePart::Outcome NamesakePart::Walk(int32_t chain, std::string_view stem, uint64_t stemHash,
                                         bool kept, bool plainChain, std::string& unique) {
    std::string& last = m_chainLast[static_cast<size_t>(chain)];
    std::string next;
    for (;;) {
        if (!Step(last, stem.size(), next)) {
            m_irregular = true;
            return Outcome::irregular;
        }
        last.swap(next);
        // Where the stem keeps no names with a comma, none after the chain's last is taken. The
        // plain name's chain holds what it hands out without keeping it.
        if (!kept) {
            unique = last;
            return Outcome::namesake;
        }
        const uint64_t hash = HashOf(last);
        if (plainChain ? !m_commaNames.Find(last, hash)
                       : !TakenWithComma(stem, stemHash, last, hash)) {
            if (!plainChain)
                m_commaNames.Insert(last, hash, kNoChain);
            unique = last;
            return Outcome::namesake;
        }
    }
}

bool NamesakePart::TakenWithComma(std::string_view stem, uint64_t stemHash,
                                  std::string_view name, uint64_t nameHash) const {
    return m_commaNames.Find(name, nameHash) || PlainChainHolds(stem, stemHash, name);
}

bool NamesakePart::PlainChainHolds(std::string_view stem, uint64_t stemHash,
                                   std::string_view name) const {
    const int32_t* chain = m_plain.Find(stem, stemHash);
    if (!chain || *chain == kNoChain)
        return false;
    const size_t number = PlainNamesakeNumber(name, stem.size());
    return number != 0 &&
           number <= PlainNamesakeNumber(m_chainLast[static_cast<size_t>(*chain)], stem.size());
}

size_t NamesakePart::PlainNamesakeNumber(std::string_view name, size_t stemLength) {
    // ", (k)" for k from 2 to 9 are 1 to 8; ", (9)...(9)(k)" with n nines before it, for k
    // from 1 to 9, are 8 + 9 (n - 1) + k.
    if (name.size() < stemLength + 5 || name.compare(stemLength, 2, ", ") != 0)
        return 0;
    const std::string_view groups = name.substr(stemLength + 2);
    if (groups.size() % 3 != 0)
        return 0;
    const size_t nines = groups.size() / 3 - 1;
    for (size_t g = 0; g <= nines; ++g) {
        const std::string_view group = groups.substr(3 * g, 3);
        if (group[0] != '(' || group[2] != ')' || group[1] < '1' || group[1] > '9' ||
            (g < nines && group[1] != '9'))
            return 0;
    }
    const size_t k = static_cast<size_t>(groups[3 * nines + 1] - '0');
    if (nines == 0)
        return k >= 2 ? k - 1 : 0;
    return 8 + 9 * (nines - 1) + k;
}

bool NamesakePart::Step(const std::string& name, size_t stemLength, std::string& next) {
    // As NamesakeResolver::NextNamesake steps, without the canonical form where the step
    // cannot change it.
    next.assign(name);
    bool canonical = stemLength > 0; // a name that begins with its comma loses it
    if (next.size() == stemLength) {
        next.append(", (2)");
    } else if (next.size() > 1 && next.back() == ')' &&
               static_cast<unsigned char>(next[next.size() - 2]) < '9') {
        if (next.size() - 2 <= stemLength)
            return false; // the stem's own comma would count up
        char& counted = next[next.size() - 2];
        canonical = canonical && counted >= '0';
        ++counted;
    } else {
        next.append("(1)");
    }
    if (next.size() > kMaxNameBytes)
        return false; // the canonical form would shorten it
    return canonical || CNameParts::Canonical(next) == next;
}
