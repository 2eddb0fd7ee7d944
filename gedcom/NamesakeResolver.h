#pragma once
// Makes imported names unique. A name already taken gets ", (2)"; a name with a comma gets a
// trailing "(1)", and a trailing digit below 9 before ")" counts up: 'John Smith',
// 'John Smith, (2)', 'John Smith, (3)'; 'John Smith, Dr.', 'John Smith, Dr.(1)', '... Dr.(2)'.
//
// Each base name remembers where its chain of namesakes ended, so the thousandth namesake costs
// no more than the second. Names are limited to 255 characters, and near that limit the chain
// would stand still (the added "(1)" is cut off again); there, and only there, the name is
// shortened to make room for a plain ", (n)".

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class NamesakeResolver {
public:
    // `taken` says whether a (canonical) name is in use. The names it reports as taken must stay
    // taken for the life of the resolver (the import only ever adds persons).
    explicit NamesakeResolver(std::function<bool(std::string_view)> taken)
        : m_taken(std::move(taken)) {}

    // The first free name of the chain that starts at the canonical name.
    std::string Resolve(const std::string& canonical);

    // One step of the chain, canonical form included.
    static std::string NextNamesake(const std::string& name);

private:
    std::string Shortened(const std::string& base);

    std::function<bool(std::string_view)> m_taken;
    std::unordered_map<std::string, std::string> m_lastOfChain; // base -> last name handed out
    std::unordered_map<std::string, unsigned> m_shortenedCount; // base -> last n of ", (n)"
};
