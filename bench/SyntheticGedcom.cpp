// The synthetic family written as another program would write a GEDCOM file of it.
#include "bench/SyntheticFamily.h"

#include <map>
#include <utility>

namespace {

// Continuation lines: a note is cut into pieces of at most this many bytes, between two
// characters that are not blanks (so that no blank is lost at the joint) and never inside a
// UTF-8 sequence.
constexpr size_t kChunk = 200;

// Returns how many bytes of s go on one line. For a non-empty s that is at least 1, so the loop in
// AppendNote always moves forward.
size_t CutPoint(std::string_view s) {
    if (s.size() <= kChunk)
        return s.size();
    size_t at = kChunk;
    // s is longer than kChunk here, so s[at] exists. If byte 200 is the second byte of an 'ö', the
    // cut moves to 199 and the whole letter starts the next piece, provided no blank lies before
    // it. At 1 the search stops, even if no good place was found.
    while (at > 1 &&
           (s[at] == ' ' || s[at - 1] == ' ' || (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80))
        --at;
    return at;
}

void AppendNote(std::string& out, const std::vector<std::string>& paragraphs) {
    bool first = true;
    for (const std::string& paragraph : paragraphs) {
        std::string_view rest = paragraph;
        size_t cut = CutPoint(rest);
        // The first piece is written even when the paragraph is empty, so that paragraph keeps its
        // line. 450 bytes of ASCII with no blank at the cuts become this line and two CONC lines
        // of 200 and 50 bytes.
        out += first ? "1 NOTE " : "2 CONT ";
        out.append(rest.substr(0, cut));
        out += '\n';
        rest.remove_prefix(cut);
        while (!rest.empty()) {
            cut = CutPoint(rest);
            out += "2 CONC ";
            out.append(rest.substr(0, cut));
            out += '\n';
            rest.remove_prefix(cut);
        }
        first = false;
    }
}

void AppendEvent(std::string& out, const char* tag, const CGenDate& date,
                 const std::string& place) {
    if (!date.IsKnown() && place.empty())
        return;
    out += "1 ";
    out += tag;
    out += '\n';
    if (date.IsKnown())
        out += "2 DATE " + date.FormatGedcom() + "\n";
    if (!place.empty())
        out += "2 PLAC " + place + "\n";
}

} // namespace

// Families are numbered before anything is written, because a person's record already refers to
// them by number. One position in parents, couples and children means the same family; the file's
// numbers are one higher than the indices.
std::string WriteSyntheticGedcom(const SyntheticFamily& family) {
    const size_t n = family.persons.size();

    // Families: every couple, then every other pair of parents that has children.
    std::map<std::pair<int, int>, size_t> familyOf;
    std::vector<std::pair<int, int>> parents;
    std::vector<const SyntheticCouple*> couples;
    // emplace fails for a pair seen before, so a repeated couple adds no second family and its own
    // dates are not written.
    for (const SyntheticCouple& c : family.couples)
        if (familyOf.emplace(std::make_pair(c.husband, c.wife), parents.size()).second) {
            parents.emplace_back(c.husband, c.wife);
            couples.push_back(&c);
        }
    std::vector<std::vector<size_t>> children;
    std::vector<size_t> childOf(n, SIZE_MAX);
    for (size_t i = 0; i < n; ++i) {
        const SyntheticPerson& p = family.persons[i];
        if (p.father < 0 && p.mother < 0)
            continue;
        // An unknown parent stays -1 in the key, so the children of father 4 with no known mother
        // share the family (4, -1).
        auto [it, added] = familyOf.emplace(std::make_pair(p.father, p.mother), parents.size());
        if (added) {
            parents.emplace_back(p.father, p.mother);
            // The null keeps couples in step with parents; no marriage is written for such a
            // family.
            couples.push_back(nullptr);
        }
        childOf[i] = it->second;
    }
    // Sized only now, when the number of families is final.
    children.resize(parents.size());
    std::vector<std::vector<size_t>> spouseIn(n);
    for (size_t f = 0; f < parents.size(); ++f) {
        if (parents[f].first >= 0)
            spouseIn[static_cast<size_t>(parents[f].first)].push_back(f);
        if (parents[f].second >= 0)
            spouseIn[static_cast<size_t>(parents[f].second)].push_back(f);
    }
    for (size_t i = 0; i < n; ++i)
        if (childOf[i] != SIZE_MAX)
            children[childOf[i]].push_back(i);

    std::string out;
    out.reserve(n * 400);
    out += "0 HEAD\n1 SOUR KINFOLIO_BENCH\n2 NAME Synthetic families\n1 GEDC\n2 VERS 5.5\n"
           "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Bench\n";
    for (size_t i = 0; i < n; ++i) {
        const SyntheticPerson& p = family.persons[i];
        out += "0 @I" + std::to_string(i + 1) + "@ INDI\n";
        out += "1 NAME " + p.given + " /" + p.surname + "/\n";
        out += p.male ? "1 SEX M\n" : "1 SEX F\n";
        if (!p.title.empty())
            out += "1 TITL " + p.title + "\n";
        AppendEvent(out, "BIRT", p.born, p.birthPlace);
        AppendEvent(out, "DEAT", p.died, p.deathPlace);
        if (!p.occupation.empty())
            out += "1 OCCU " + p.occupation + "\n";
        if (!p.notes.empty())
            AppendNote(out, p.notes);
        for (size_t f : spouseIn[i])
            out += "1 FAMS @F" + std::to_string(f + 1) + "@\n";
        if (childOf[i] != SIZE_MAX)
            out += "1 FAMC @F" + std::to_string(childOf[i] + 1) + "@\n";
    }
    for (size_t f = 0; f < parents.size(); ++f) {
        out += "0 @F" + std::to_string(f + 1) + "@ FAM\n";
        if (parents[f].first >= 0)
            out += "1 HUSB @I" + std::to_string(parents[f].first + 1) + "@\n";
        if (parents[f].second >= 0)
            out += "1 WIFE @I" + std::to_string(parents[f].second + 1) + "@\n";
        if (const SyntheticCouple* c = couples[f]) {
            AppendEvent(out, "MARR", c->married, c->place);
            // A divorce whose date came out unknown is left out, just as if there were none.
            if (c->divorced.IsKnown())
                out += "1 DIV\n2 DATE " + c->divorced.FormatGedcom() + "\n";
        }
        for (size_t child : children[f])
            out += "1 CHIL @I" + std::to_string(child + 1) + "@\n";
    }
    out += "0 TRLR\n";
    return out;
}
