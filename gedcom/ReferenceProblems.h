#pragma once
// The cross-reference faults of one GEDCOM import, told to the user once at its end. A damaged
// file can hold thousands of them, and a message box for each would keep the user clicking for
// an hour; one message says how many of each kind there were and names the first few.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class ReferenceProblems {
public:
    enum Kind {
        individualTwice, // two INDI records with one reference: the later one is linked
        familyTwice,     // two FAM records with one reference: their lines are taken together
        familyBlank,     // a FAM record without a reference: its links are lost
        unknownPerson,   // HUSB, WIFE or CHIL naming an individual the file does not have
        kindCount
    };

    // Each reference counts once per kind; FAM records without one count one each.
    void Note(Kind kind, std::string_view ref = {});

    bool Empty() const;
    // The message; empty when nothing was noted.
    std::string Message() const;

    // How many references are named in the message for each kind.
    static constexpr size_t kNamed = 5;

private:
    struct Tally {
        size_t count = 0;
        std::unordered_set<std::string> refs;
        std::vector<std::string> first; // the first kNamed, in the order met
    };
    std::array<Tally, kindCount> m_tallies;
};
