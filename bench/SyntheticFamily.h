#pragma once
// Deterministic synthetic family databases for the benchmarks: founders, their descendants over
// several generations with spouses from outside and marriages between cousins (one ancestor
// reached along many paths), names with namesakes, partly known dates, places, occupations,
// titles and notes long enough to need continuation lines in GEDCOM. The same size and seed
// always give the same family, on every machine.

#include "records/CGenDate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SyntheticPerson {
    std::string given;   // 'John Paul'
    std::string surname; // 'Smith'
    std::string title;   // 'Dr.' or empty
    std::string name;    // the unique canonical name the database holds: 'John Paul Smith, (2)'
    bool male = true;
    CGenDate born;
    CGenDate died;
    std::string birthPlace; // empty when unknown
    std::string deathPlace;
    std::string occupation;
    std::vector<std::string> notes; // paragraphs; some longer than one GEDCOM line
    std::string picture;            // empty, or a Windows-style path
    int father = -1;                // index into the persons, -1 when unknown
    int mother = -1;
};

struct SyntheticCouple {
    int husband = -1;
    int wife = -1;
    CGenDate married;
    CGenDate divorced;
    std::string place;
};

struct SyntheticFamily {
    std::vector<SyntheticPerson> persons;
    std::vector<SyntheticCouple> couples;
};

// A family of exactly `persons` persons.
SyntheticFamily MakeFamily(size_t persons, uint32_t seed = 1850);

// Appends `generations` generations of `width` persons each, every one a child of two persons of
// the generation above, and one person at the bottom: its ancestors collapse onto a few hundred
// persons reached along 2^generations paths. Returns the bottom person's index.
int AddCollapsedLineage(SyntheticFamily& family, int generations, int width, uint32_t seed = 7);

// Appends a line of `length` persons, each the only parent of the next: the first is the top
// ancestor, the last the bottom descendant. Returns the index of the first.
int AddChain(SyntheticFamily& family, size_t length);

// The index of a person whose number of descendants is nearest to `count`.
int PersonWithDescendants(const SyntheticFamily& family, size_t count);

// The family as a GEDCOM 5.5 file in UTF-8: HEAD, INDI records with NAME, SEX, TITL, BIRT and
// DEAT with DATE and PLAC, OCCU, NOTE with CONT and CONC, FAMS and FAMC; FAM records with HUSB,
// WIFE, CHIL, MARR and DIV; TRLR.
std::string WriteSyntheticGedcom(const SyntheticFamily& family);
