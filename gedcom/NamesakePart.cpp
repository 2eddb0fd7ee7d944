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
    int32_t chain;
    size_t stemLength;
    bool kept;
    if (comma == std::string_view::npos) {
        auto [found, isNew] = m_plain.Insert(name, nameHash, kNoChain);
        if (isNew)
            return Outcome::asItIs;
        if (*found == kNoChain) {
            *found = static_cast<int32_t>(m_chainLast.size());
            m_chainLast.emplace_back(name);
        }
        chain = *found;
        stemLength = name.size();
        kept = m_keepingStems.Size() != 0 && m_keepingStems.Find(name, nameHash);
    } else {
        const std::string_view stem = name.substr(0, comma);
        KeepCommaNames(stem, HashOf(stem));
        auto [found, isNew] = m_commaNames.Insert(name, nameHash, kNoChain);
        if (isNew)
            return Outcome::asItIs;
        if (*found == kNoChain) {
            *found = static_cast<int32_t>(m_chainLast.size());
            m_chainLast.emplace_back(name);
        }
        chain = *found; // the walk below adds to m_commaNames, where `found` points
        stemLength = comma;
        kept = true;
    }
    return Walk(chain, stemLength, kept, unique);
}

NamesakePart::Outcome NamesakePart::Walk(int32_t chain, size_t stemLength, bool kept,
                                         std::string& unique) {
    std::string& last = m_chainLast[static_cast<size_t>(chain)];
    std::string next;
    for (;;) {
        if (!Step(last, stemLength, next)) {
            m_irregular = true;
            return Outcome::irregular;
        }
        last.swap(next);
        // Where the stem keeps no names with a comma, none after the chain's last is taken.
        if (!kept || m_commaNames.Insert(last, kNoChain).second) {
            unique = last;
            return Outcome::namesake;
        }
    }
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

void NamesakePart::KeepCommaNames(std::string_view stem, uint64_t stemHash) {
    if (!m_keepingStems.Insert(stem, stemHash, 0).second)
        return;
    const int32_t* chain = m_plain.Find(stem, stemHash);
    if (!chain || *chain == kNoChain)
        return;
    // The chain handed out its names one after another from the plain name on.
    const std::string& last = m_chainLast[static_cast<size_t>(*chain)];
    std::string name(stem), next;
    while (name != last) {
        Step(name, stem.size(), next);
        name.swap(next);
        m_commaNames.Insert(name, kNoChain);
    }
}
