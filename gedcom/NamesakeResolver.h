#pragma once
// Makes imported names unique. A name already taken gets ", (2)"; a name with a comma gets a
// trailing "(1)", and a trailing digit below 9 before ")" counts up: 'John Smith',
// 'John Smith, (2)', 'John Smith, (3)'; 'John Smith, Dr.', 'John Smith, Dr.(1)', '... Dr.(2)'.
//
// Each base name remembers where its chain of namesakes ended, so the thousandth namesake costs
// no more than the second. Names are limited to 255 characters, and near that limit the chain
// would stand still (the added "(1)" is cut off again); there, and only there, the name is
// shortened to make room for a plain ", (n)".

#include "gedcom/TextIndex.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class NamesakeResolver {
public:
    // `taken` says whether a (canonical) name is in use. Every name it reports as taken, and
    // every name Resolve hands out, must stay taken for the life of the resolver (the import
    // adds each name to the registry at once and removes none).
    explicit NamesakeResolver(std::function<bool(std::string_view)> taken)
        : m_taken(std::move(taken)) {}

    static constexpr int32_t kNoChain = -1;
    // The chain of namesakes of this name, when namesakes of it were resolved before (the name
    // is taken then), or kNoChain. A chain once made stays until Clear.
    int32_t FindChain(std::string_view canonical) const {
        return FindChain(canonical, HashOf(canonical));
    }
    // The same with the name's HashOf, which any thread may make beforehand.
    int32_t FindChain(std::string_view canonical, uint64_t hash) const {
        const int32_t* chain = m_chains.Find(canonical, hash);
        return chain ? *chain : kNoChain;
    }
    static uint64_t HashOf(std::string_view canonical) {
        return TextIndex<int32_t>::HashOf(canonical);
    }
    // Asks the memory for what FindChain will read, ahead of the call, in two steps: the place
    // in the index, then the base name there.
    void Prefetch(uint64_t hash) const { m_chains.Prefetch(hash); }
    void PrefetchBase(uint64_t hash) const { m_chains.PrefetchKeyText(hash); }
    // The same for what Resolve reads next, in two steps that each read what the step before
    // asked for: the chain, then the last name it handed out.
    void PrefetchChain(int32_t chain) const {
        if (chain != kNoChain)
            __builtin_prefetch(&m_chainList[static_cast<size_t>(chain)]);
    }
    void PrefetchLastName(int32_t chain) const {
        if (chain != kNoChain)
            __builtin_prefetch(m_chainList[static_cast<size_t>(chain)].last.data());
    }

    // The first free name of the chain that starts at a canonical name that is taken; `chain`
    // is its chain when FindChain found one.
    std::string Resolve(std::string_view canonical, int32_t chain = kNoChain);

    // Forgets every chain and lets go of its memory, once no more names come.
    void Clear() {
        m_chains.Clear();
        std::vector<Chain>().swap(m_chainList);
    }

    // One step of the chain from a canonical name, canonical form included.
    static std::string NextNamesake(const std::string& name);
    // The step itself, from a canonical name into `next`. True when `next` is canonical as it
    // is: the step only added to a name that has a stem (its text before the first comma), or
    // counted up a digit of its suffix, and the name is short enough not to be cut. Elsewhere
    // the canonical form may change it (a name that begins with its comma loses it; a count-up
    // may make a blank).
    static bool Step(const std::string& name, std::string& next);

private:
    struct Chain {
        std::string last;       // the last name handed out, taken
        unsigned shortened = 1; // the last n of a shortened ", (n)"
    };
    std::string Shortened(std::string_view base, Chain& chain);

    std::function<bool(std::string_view)> m_taken;
    TextIndex<int32_t> m_chains; // base name -> its chain in m_chainList
    std::vector<Chain> m_chainList;
};
