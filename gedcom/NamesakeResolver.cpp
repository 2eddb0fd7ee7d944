#include "gedcom/NamesakeResolver.h"

#include "platform/Text.h"
#include "records/CNameParts.h"

#include <algorithm>

namespace {

std::string Canonical(const std::string& name) {
    return CNameParts::Canonical(name);
}

} // namespace

bool NamesakeResolver::Step(const std::string& name, std::string& next) {
    const size_t stemLength = std::min(name.find(','), name.size());
    next.assign(name);
    bool canonical = stemLength > 0;
    if (stemLength == name.size()) {
        next.append(", (2)");
    } else if (next.size() > 1 && next.back() == ')' &&
               static_cast<unsigned char>(next[next.size() - 2]) < '9') {
        // Only a plain character counts up; the byte before ")" may end a longer UTF-8 one.
        char& counted = next[next.size() - 2];
        canonical = canonical && counted >= '0' && next.size() - 2 > stemLength;
        ++counted;
    } else {
        next.append("(1)");
    }
    return canonical && next.size() <= CNameParts::kMaxNameChars;
}

std::string NamesakeResolver::NextNamesake(const std::string& name) {
    // Making the canonical form is most of a step's cost, and nearly every step is one where
    // it changes nothing.
    std::string next;
    if (!Step(name, next))
        next = Canonical(next);
    return next;
}

std::string NamesakeResolver::Resolve(std::string_view canonical, int32_t found) {
    if (found == kNoChain) {
        auto [index, isNew] = m_chains.Insert(canonical, static_cast<int32_t>(m_chainList.size()));
        if (isNew)
            m_chainList.push_back({std::string(canonical)});
        found = *index;
    }
    Chain& chain = m_chainList[static_cast<size_t>(found)];

    // The walk goes on after the last name the chain handed out, which is taken; the chain's
    // last name moves along with it.
    std::string& name = chain.last;
    for (;;) {
        std::string next = NextNamesake(name);
        if (next == name) {
            name = Shortened(canonical, chain);
            break;
        }
        name = std::move(next);
        if (!m_taken(name))
            break;
    }
    return name;
}

std::string NamesakeResolver::Shortened(std::string_view base, Chain& chain) {
    for (;;) {
        const std::string suffix = ", (" + std::to_string(++chain.shortened) + ")";
        const size_t room = CNameParts::kMaxNameChars - suffix.size();
        const std::string candidate =
            Canonical(std::string(base.substr(0, text::PrefixBytes(base, room))) + suffix);
        if (!m_taken(candidate))
            return candidate;
    }
}
