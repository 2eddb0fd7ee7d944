#include "gedcom/NamesakeResolver.h"

#include "platform/Text.h"
#include "records/CNameParts.h"

namespace {

constexpr size_t kMaxNameChars = 255;

std::string Canonical(const std::string& name) {
    return CNameParts(name).FormatFirstMiddleLast();
}

} // namespace

std::string NamesakeResolver::NextNamesake(const std::string& name) {
    std::string next = name;
    if (next.find(',') == std::string::npos) {
        next.append(", (2)");
    } else if (next.size() > 1 && next.back() == ')' &&
               static_cast<unsigned char>(next[next.size() - 2]) < '9') {
        // Only a plain character counts up; the byte before ")" may end a longer UTF-8 one.
        ++next[next.size() - 2];
    } else {
        next.append("(1)");
    }
    return Canonical(next);
}

std::string NamesakeResolver::Resolve(std::string canonical) {
    auto [entry, isNew] = m_names.Insert(canonical, kNoChain);
    if (isNew)
        return canonical;

    // Taken: the walk goes on after the last name the chain handed out, which is taken too.
    int32_t chain = *entry;
    if (chain == kNoChain) {
        chain = static_cast<int32_t>(m_chains.size());
        *entry = chain;
        m_chains.push_back({canonical});
    }
    std::string name = m_chains[static_cast<size_t>(chain)].last;
    for (;;) {
        std::string next = NextNamesake(name);
        if (next == name) {
            name = Shortened(canonical);
            break;
        }
        name = std::move(next);
        if (!IsTaken(name))
            break;
    }
    MarkTaken(name);
    m_chains[static_cast<size_t>(chain)].last = name;
    return name;
}

std::string NamesakeResolver::Shortened(const std::string& base) {
    unsigned& n = m_chains[static_cast<size_t>(*m_names.Find(base))].shortened;
    for (;;) {
        const std::string suffix = ", (" + std::to_string(++n) + ")";
        const size_t room = kMaxNameChars - suffix.size();
        const std::string candidate =
            Canonical(base.substr(0, text::PrefixBytes(base, room)) + suffix);
        if (!IsTaken(candidate))
            return candidate;
    }
}
