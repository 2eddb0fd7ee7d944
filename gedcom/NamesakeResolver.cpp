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

std::string NamesakeResolver::Resolve(const std::string& canonical) {
    if (!m_taken(canonical))
        return canonical;
    auto last = m_lastOfChain.find(canonical);
    std::string name = last == m_lastOfChain.end() ? canonical : last->second;
    for (;;) {
        if (!m_taken(name))
            break;
        std::string next = NextNamesake(name);
        if (next == name) {
            name = Shortened(canonical);
            break;
        }
        name = std::move(next);
    }
    m_lastOfChain[canonical] = name;
    return name;
}

std::string NamesakeResolver::Shortened(const std::string& base) {
    unsigned& n = m_shortenedCount[base];
    if (n < 1)
        n = 1;
    for (;;) {
        const std::string suffix = ", (" + std::to_string(++n) + ")";
        const size_t room = kMaxNameChars - suffix.size();
        const std::string candidate =
            Canonical(base.substr(0, text::PrefixBytes(base, room)) + suffix);
        if (!m_taken(candidate))
            return candidate;
    }
}
