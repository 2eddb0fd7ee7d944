#pragma once
// Makes the names of one part of a large import unique, side by side with the other parts, with
// exactly the result NamesakeResolver gives going through all of them in the file's order.
//
// A name's stem is its text before the first comma (the whole of a name without one). Every
// namesake the chains make keeps its base's stem, so a name can only ever be taken by a name of
// its own stem: the names split by stem into parts that never meet, and each part can be done
// in the file's order on a thread of its own. Where a step of a chain would leave its stem, or
// be changed by the canonical form (which shortens names over 255 characters), that no longer
// holds: the part says so, and from that name on the import goes on one name at a time.
//
// The namesakes a plain name's chain hands out are ", (2)" to ", (9)", then ", (9)(1)" to
// ", (9)(9)", ", (9)(9)(1)" and on: the chain is only the number of the last, and whether a name
// is one it has handed out is read off the name. Most stems never see a name with a comma of
// the file's own; in those, the chain's next name is free without a lookup, and only the plain
// names are kept. A stem that meets such a name (a title, a namesake written out) keeps those
// from then on, with what their own chains hand out.

#include "gedcom/TextIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NamesakePart {
public:
    enum class Outcome : uint8_t {
        asItIs,    // the name was free, and is taken now
        namesake,  // it was taken: `unique` is the free namesake given instead
        irregular, // it cannot be made unique by this part alone
    };

    // Takes the next canonical name of this part, in the file's order. `name` must last as
    // long as the part when it is given as it is (it is kept as a view). A namesake of a plain
    // name's chain has its number in `plainNamesake` (0 for others), which AppendPlainNamesake
    // makes the namesake of. After `irregular`, the part takes no more names.
    Outcome Take(std::string_view name, uint64_t nameHash, std::string& unique,
                 uint32_t& plainNamesake);
    static void AppendPlainNamesake(std::string& name, size_t number);

    // What the names are split by: half the hash of the name's stem; nameHash is HashOf(name).
    static uint32_t StemTagOf(std::string_view name, uint64_t nameHash);
    static uint64_t HashOf(std::string_view name) { return TextIndex<int32_t>::HashOf(name); }
    // The part of `parts` a name of this stem tag belongs to.
    static size_t PartOf(uint32_t stemTag, size_t parts) {
        return static_cast<size_t>((uint64_t{stemTag} * parts) >> 32);
    }

private:
    static constexpr int32_t kNoChain = -1;
    Outcome PlainNamesake(std::string_view name, int32_t& number, bool kept, std::string& unique,
                          uint32_t& plainNamesake);
    // Walks the chain of a name with a comma to its next free name.
    Outcome Walk(int32_t chain, std::string_view stem, uint64_t stemHash, std::string& unique);
    // The chain's next name after `name`, or false where the step is not regular (see above).
    static bool Step(const std::string& name, size_t stemLength, std::string& next);
    // Where a name stands among the namesakes a plain name's chain hands out, from 1 for
    // ", (2)"; 0 for a name that is not one of them.
    static size_t PlainNamesakeNumber(std::string_view name, size_t stemLength);
    // Whether the name is taken: kept, or handed out (or passed as taken) by the plain name's
    // chain.
    bool TakenWithComma(std::string_view stem, uint64_t stemHash, std::string_view name,
                        uint64_t nameHash) const;

    // The plain names taken, as views of their first holders' names, each with the number of
    // its chain's last namesake (0 for none).
    TextIndex<int32_t, std::string_view> m_plain{TextIndex<int32_t, std::string_view>::Fill::dense};
    // The stems that keep their names with a comma, and those names, with chains of their own:
    // the file's own, and those their chains handed out.
    TextIndex<int32_t> m_keepingStems;
    TextIndex<int32_t> m_commaNames;
    std::vector<std::string> m_chainLast; // by chain of m_commaNames: the last name handed out
    bool m_irregular = false;
};
