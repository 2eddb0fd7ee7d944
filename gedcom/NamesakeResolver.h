#pragma once
// Makes imported names unique. A name already given gets ", (2)"; a name with a comma gets a
// trailing "(1)", and a trailing digit below 9 before ")" counts up: 'John Smith',
// 'John Smith, (2)', 'John Smith, (3)'; 'John Smith, Dr.', 'John Smith, Dr.(1)', '... Dr.(2)'.
//
// Each base name remembers where its chain of namesakes ended, so the thousandth namesake costs
// no more than the second. Names are limited to 255 characters, and near that limit the chain
// would stand still (the added "(1)" is cut off again); there, and only there, the name is
// shortened to make room for a plain ", (n)".

#include "gedcom/TextIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NamesakeResolver {
public:
    // Room for about this many names.
    void Reserve(size_t count) { m_names.Reserve(count); }

    // A name that is in use already (for a registry that was not empty).
    void MarkTaken(std::string_view name) { m_names.Insert(name, kNoChain); }
    bool IsTaken(std::string_view name) { return m_names.Find(name) != nullptr; }

    // The first free name of the chain that starts at the canonical name. It is taken from
    // then on.
    std::string Resolve(std::string canonical);

    // One step of the chain, canonical form included.
    static std::string NextNamesake(const std::string& name);

private:
    std::string Shortened(const std::string& base);

    static constexpr int32_t kNoChain = -1;
    // Every name taken; for a base name with namesakes, the index of its chain in m_chains.
    TextIndex<int32_t> m_names;
    struct Chain {
        std::string last;       // the last name handed out
        unsigned shortened = 1; // the last n of a shortened ", (n)"
    };
    std::vector<Chain> m_chains;
};
