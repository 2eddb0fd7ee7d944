#include "gedcom/NamesakePart.h"

#include "gedcom/NamesakeResolver.h"
#include "records/CNameParts.h"

void NamesakePart::AppendPlainNamesake(std::string& name, size_t number) {
    // See PlainNamesakeNumber.
    if (number <= 8) {
        name.append(", (").push_back(static_cast<char>('1' + number));
        name.push_back(')');
        return;
    }
    name.append(", ");
    for (size_t nines = (number - 9) / 9 + 1; nines > 0; --nines)
        name.append("(9)");
    name.append("(").push_back(static_cast<char>('1' + (number - 9) % 9));
    name.push_back(')');
}

uint32_t NamesakePart::StemTagOf(std::string_view name, uint64_t nameHash) {
    const size_t comma = name.find(',');
    return static_cast<uint32_t>(
        (comma == std::string_view::npos ? nameHash : HashOf(name.substr(0, comma))) >> 32);
}

NamesakePart::Outcome NamesakePart::Take(std::string_view name, uint64_t nameHash,
                                         std::string& unique, uint32_t& plainNamesake) {
    plainNamesake = 0;
    if (m_irregular)
        return Outcome::irregular;
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) {
        auto [number, isNew] = m_plain.Insert(name, nameHash, 0);
        if (isNew)
            return Outcome::asItIs;
        const bool kept = m_keepingStems.Size() != 0 && m_keepingStems.Find(name, nameHash);
        return PlainNamesake(name, *number, kept, unique, plainNamesake);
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
    return Walk(*found, stem, stemHash, unique); // `found` moves as names are added
}

NamesakePart::Outcome NamesakePart::PlainNamesake(std::string_view name, int32_t& number, bool kept,
                                                  std::string& unique, uint32_t& plainNamesake) {
    // The namesakes of a name that is not empty are canonical as they are, up to the limit
    // where the canonical form would shorten them (counted in bytes, never fewer than the
    // characters: a name of many-byte characters stops early, and is done one by one).
    for (;;) {
        unique.assign(name);
        AppendPlainNamesake(unique, static_cast<size_t>(number) + 1);
        if (name.empty() || unique.size() > CNameParts::kMaxNameChars) {
            m_irregular = true;
            return Outcome::irregular;
        }
        ++number;
        // Where the stem keeps no names with a comma, none after the chain's last is taken.
        if (!kept || !m_commaNames.Find(unique, HashOf(unique))) {
            plainNamesake = static_cast<uint32_t>(number);
            return Outcome::namesake;
        }
    }
}

NamesakePart::Outcome NamesakePart::Walk(int32_t chain, std::string_view stem, uint64_t stemHash,
                                         std::string& unique) {
    std::string& last = m_chainLast[static_cast<size_t>(chain)];
    std::string next;
    for (;;) {
        if (!Step(last, stem.size(), next)) {
            m_irregular = true;
            return Outcome::irregular;
        }
        last.swap(next);
        const uint64_t hash = HashOf(last);
        if (!TakenWithComma(stem, stemHash, last, hash)) {
            m_commaNames.Insert(last, hash, kNoChain);
            unique = last;
            return Outcome::namesake;
        }
    }
}

bool NamesakePart::TakenWithComma(std::string_view stem, uint64_t stemHash, std::string_view name,
                                  uint64_t nameHash) const {
    if (m_commaNames.Find(name, nameHash))
        return true;
    const int32_t* handedOut = m_plain.Find(stem, stemHash);
    const size_t number = PlainNamesakeNumber(name, stem.size());
    return handedOut && number != 0 && number <= static_cast<size_t>(*handedOut);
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
    const bool canonical = NamesakeResolver::Step(name, next);
    if (next.size() == name.size() && next.size() - 2 <= stemLength)
        return false; // the stem's own comma counted up: the name left its stem
    if (next.size() > CNameParts::kMaxNameChars)
        return false; // the canonical form may shorten it
    return canonical || CNameParts::Canonical(next) == next;
}
