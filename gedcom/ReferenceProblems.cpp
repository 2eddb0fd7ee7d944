/*
 * Tallies reference faults by kind and turns the tallies into one text on request. Noting a fault
 * updates its kind's count, seen references and first few names; composing the text only reads
 * them.
 */
#include "gedcom/ReferenceProblems.h"

namespace {

struct KindText {
    const char* one;  // "1 " and this
    const char* many; // the count and this
};

// Indexed by Kind: the rows must keep the enum's order, and a kind without a row would give
// Message null pointers.
constexpr KindText kTexts[ReferenceProblems::kindCount] = {
    {"reference assigned to two individuals", "references assigned to two individuals"},
    {"reference assigned to two families", "references assigned to two families"},
    {"FAM record with blank x-ref", "FAM records with blank x-ref"},
    {"reference to an individual that is not in the file",
     "references to individuals that are not in the file"},
};

} // namespace

void ReferenceProblems::Note(Kind kind, std::string_view ref) {
    Tally& tally = m_tallies[kind];
    // With no reference to tell these apart, every call counts; `first` stays empty, so the
    // message names none.
    if (kind == familyBlank) {
        ++tally.count;
        return;
    }
    // The set holds its own copies, so `ref` need not outlive the call.
    if (!tally.refs.emplace(ref).second)
        return;
    ++tally.count;
    if (tally.first.size() < kNamed)
        tally.first.emplace_back(ref);
}

bool ReferenceProblems::Empty() const {
    for (const Tally& tally : m_tallies)
        if (tally.count != 0)
            return false;
    return true;
}

std::string ReferenceProblems::Message() const {
    if (Empty())
        return {};
    std::string text = "GEDCOM errors in this file:";
    for (size_t kind = 0; kind < kindCount; ++kind) {
        const Tally& tally = m_tallies[kind];
        if (tally.count == 0)
            continue;
        text.append("\n")
            .append(std::to_string(tally.count))
            .append(" ")
            .append(tally.count == 1 ? kTexts[kind].one : kTexts[kind].many);
        for (size_t i = 0; i < tally.first.size(); ++i)
            text.append(i == 0 ? ": \"" : ", \"").append(tally.first[i]).append("\"");
        // Seven different references give five names, then " and 2 more".
        if (tally.count > tally.first.size() && !tally.first.empty())
            text.append(" and ")
                .append(std::to_string(tally.count - tally.first.size()))
                .append(" more");
    }
    return text;
}
