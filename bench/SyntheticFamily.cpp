/*
 * Builds families of invented persons from a seeded random stream and finds a suitable person in
 * the result. Builder appends persons and couples to a family its caller owns; indices into the
 * persons are the links between them. MakeFamily and AddCollapsedLineage draw from the same Random
 * as their Builder, so adding, dropping or moving one draw can change everything generated after
 * it. AddChain uses neither. Parents are appended before their children, so a parent's index is
 * the lower one.
 */
#include "bench/SyntheticFamily.h"

#include "records/CNameParts.h"

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::array<std::string_view, 40> kMaleNames = {
    "John",    "William", "James",  "George", "Charles",  "Thomas",  "Henry",  "Edward",
    "Joseph",  "Samuel",  "David",  "Robert", "Richard",  "Peter",   "Daniel", "Frederick",
    "Albert",  "Arthur",  "Walter", "Harry",  "Francis",  "Alfred",  "Ernest", "Frank",
    "Herbert", "Louis",   "Jacob",  "Isaac",  "Benjamin", "Matthew", "Andrew", "Michael",
    "Anders",  "Lars",    "Olof",   "Jürgen", "Sören",    "André",   "José",   "Nils"};
constexpr std::array<std::string_view, 40> kFemaleNames = {
    "Mary",  "Elizabeth", "Sarah",   "Ann",      "Margaret",  "Jane",  "Emma",  "Alice",
    "Ellen", "Catherine", "Martha",  "Hannah",   "Susan",     "Emily", "Clara", "Rose",
    "Edith", "Florence",  "Harriet", "Louisa",   "Charlotte", "Agnes", "Ada",   "Grace",
    "Lucy",  "Ruth",      "Esther",  "Rebecca",  "Frances",   "Eliza", "Julia", "Laura",
    "Åsa",   "Ingrid",    "Karin",   "Brigitte", "Zoë",       "Renée", "Märta", "Inés"};
constexpr std::array<std::string_view, 60> kSurnames = {
    "Smith",    "Jones",    "Taylor",     "Brown",    "Williams", "Wilson",    "Johnson",
    "Davies",   "Robinson", "Wright",     "Thompson", "Evans",    "Walker",    "White",
    "Roberts",  "Green",    "Hall",       "Wood",     "Jackson",  "Clarke",    "Patel",
    "Hughes",   "Edwards",  "Turner",     "Hill",     "Moore",    "Cooper",    "Ward",
    "Morris",   "King",     "Baker",      "Harrison", "Morgan",   "Allen",     "Young",
    "Scott",    "Mitchell", "Carter",     "Phillips", "Parker",   "Bennett",   "Price",
    "Bailey",   "Fisher",   "Mason",      "Hunter",   "Nyström",  "Ångström",  "Müller",
    "Schröder", "van Dyke", "de la Cour", "O'Brien",  "MacLeod",  "Lindqvist", "Berg",
    "Dubois",   "Lefèvre",  "García",     "Kowalski"};
constexpr std::array<std::string_view, 24> kPlaces = {"Boston, Suffolk, Massachusetts",
                                                      "Salem, Essex, Massachusetts",
                                                      "York, Yorkshire, England",
                                                      "Leeds, Yorkshire, England",
                                                      "Bristol, Gloucestershire",
                                                      "Cork, Ireland",
                                                      "Göteborg, Västergötland",
                                                      "Uppsala, Uppland, Sweden",
                                                      "Hamburg, Germany",
                                                      "Lyon, Rhône, France",
                                                      "Sevilla, Andalucía, Spain",
                                                      "Kraków, Poland",
                                                      "Philadelphia, Pennsylvania",
                                                      "Albany, New York",
                                                      "Charleston, South Carolina",
                                                      "Quebec City, Quebec",
                                                      "Halifax, Nova Scotia",
                                                      "Edinburgh, Scotland",
                                                      "Glasgow, Lanarkshire",
                                                      "Cardiff, Glamorgan, Wales",
                                                      "Aberdeen, Scotland",
                                                      "Bergen, Hordaland, Norway",
                                                      "Aarhus, Denmark",
                                                      "Rotterdam, Zuid-Holland"};
constexpr std::array<std::string_view, 20> kOccupations = {
    "Farmer",  "Blacksmith", "Carpenter", "Weaver",     "Miller", "Baker",     "Teacher",
    "Clerk",   "Mariner",    "Merchant",  "Shoemaker",  "Tailor", "Physician", "Minister",
    "Laborer", "Seamstress", "Innkeeper", "Stonemason", "Cooper", "Engineer"};
constexpr std::array<std::string_view, 5> kTitles = {"Dr.", "Rev.", "Sir", "Capt.", "JR"};
constexpr std::array<std::string_view, 12> kSentences = {
    "Farmed the family land all his life and served on the parish council.",
    "Emigrated with three brothers and settled near the river.",
    "Letters from this time survive in the family papers.",
    "The baptism record gives the mother's maiden name differently.",
    "Served in the militia for two years before returning home.",
    "Kept the village inn after the death of the previous keeper.",
    "Known in the family as a fine singer and a patient teacher.",
    "The census of that year lists the household with two servants.",
    "Buried in the churchyard beside the old yew tree.",
    "Moved to the city to work in the mills as a young adult.",
    "Her diary records the hard winter and the long spring floods.",
    "Inherited the workshop and the tools of the trade from an uncle."};

// The standard fixes the engine's output for a given seed, and numbers are taken from it by
// remainder. One object must serve a whole run; a copy would repeat the same numbers.
class Random {
public:
    explicit Random(uint32_t seed) : m_engine(seed) {}
    // Uniform enough for test data, and the same on every platform (unlike the distributions).
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(m_engine() % n); }
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    template <typename A> std::string_view Pick(const A& a) {
        return a[Below(static_cast<uint32_t>(a.size()))];
    }

private:
    std::mt19937 m_engine;
};

// Full dates mostly; a month and year, a year alone, or nothing now and then.
CGenDate MakeDate(Random& random, int year) {
    CGenDate d;
    // Callers may pass a year past the range: a death at 1934 + 20 + 74 = 2028 becomes 2024. The
    // result also fits the 16-bit field.
    year = std::clamp(year, 1000, 2024);
    // One number from 0 to 99 sets the precision: below 4 nothing is known, 4 to 11 gives the year
    // alone, 12 to 21 adds the month, the rest a day as well.
    const uint32_t kind = random.Below(100);
    if (kind < 4)
        return d;
    d.m_nYear = static_cast<int16_t>(year);
    if (kind < 12)
        return d;
    d.m_nMonth = static_cast<int16_t>(1 + random.Below(12));
    if (kind < 22)
        return d;
    // Every month has 28 days, so no month lengths or leap years need checking.
    d.m_nDay = static_cast<int16_t>(1 + random.Below(28));
    return d;
}

// Appends to the family it refers to and keeps the set of names in use. The family must outlive
// it, and persons added around it would be unknown to UniqueName.
class Builder {
public:
    Builder(SyntheticFamily& family, uint32_t seed) : m_family(family), m_random(seed) {
        // Names already present count as used, so AddCollapsedLineage can extend a filled family
        // without repeating one.
        for (const SyntheticPerson& p : family.persons)
            m_names.insert(p.name);
    }

    // Returns the new person's index, which stays valid because persons are only appended. father
    // and mother are indices of persons already present, or -1. The name is made after given,
    // surname and title are set, since it is composed of them.
    int AddPerson(bool male, std::string_view surname, int birthYear, int father, int mother) {
        SyntheticPerson p;
        p.male = male;
        p.given = std::string(male ? m_random.Pick(kMaleNames) : m_random.Pick(kFemaleNames));
        if (m_random.Chance(45)) {
            p.given += ' ';
            p.given += male ? m_random.Pick(kMaleNames) : m_random.Pick(kFemaleNames);
        }
        // Callers pass views of a surname held inside the persons vector. It is copied before
        // push_back below can reallocate the vector and leave the view dangling.
        p.surname = std::string(surname);
        if (m_random.Chance(3))
            p.title = std::string(m_random.Pick(kTitles));
        p.born = MakeDate(m_random, birthYear);
        // Death is counted from the year passed in, not from p.born, which may be unknown. It
        // falls 20 to 94 years later; those born from 1935 on get none.
        if (birthYear < 1935 && m_random.Chance(85))
            p.died = MakeDate(m_random, birthYear + 20 + static_cast<int>(m_random.Below(75)));
        if (m_random.Chance(70))
            p.birthPlace = std::string(m_random.Pick(kPlaces));
        if (p.died.IsKnown() && m_random.Chance(50))
            p.deathPlace = std::string(m_random.Pick(kPlaces));
        if (m_random.Chance(60))
            p.occupation = std::string(m_random.Pick(kOccupations));
        if (m_random.Chance(40)) {
            const uint32_t paragraphs = 1 + m_random.Below(3);
            for (uint32_t i = 0; i < paragraphs; ++i) {
                std::string text;
                // One paragraph in five runs past a GEDCOM line and needs CONC lines.
                const uint32_t sentences = m_random.Chance(20) ? 5 + m_random.Below(4) : 1;
                // The shortest sentence has 49 bytes, so five with their blanks make at least 249,
                // more than one piece of a note in WriteSyntheticGedcom, while a single sentence
                // always fits.
                for (uint32_t s = 0; s < sentences; ++s) {
                    if (!text.empty())
                        text += ' ';
                    text += m_random.Pick(kSentences);
                }
                p.notes.push_back(std::move(text));
            }
        }
        p.father = father;
        p.mother = mother;
        p.name = UniqueName(p);
        // The size before push_back is this person's own index, so person 12 gets 12.BMP.
        if (m_random.Chance(10))
            p.picture = "C:\\PICS\\" + std::to_string(m_family.persons.size()) + ".BMP";
        m_family.persons.push_back(std::move(p));
        return static_cast<int>(m_family.persons.size() - 1);
    }

    void AddCouple(int husband, int wife, int year) {
        SyntheticCouple c;
        c.husband = husband;
        c.wife = wife;
        c.married = MakeDate(m_random, year);
        // The divorce comes 5 to 24 years after the given year, within MakeDate's limit: 2014 + 24
        // = 2038 becomes 2024.
        if (m_random.Chance(5))
            c.divorced = MakeDate(m_random, year + 5 + static_cast<int>(m_random.Below(20)));
        if (m_random.Chance(60))
            c.place = std::string(m_random.Pick(kPlaces));
        m_family.couples.push_back(std::move(c));
    }

    Random& random() { return m_random; }
    size_t Size() const { return m_family.persons.size(); }
    const SyntheticPerson& Person(int i) const { return m_family.persons[static_cast<size_t>(i)]; }

private:
    // Namesakes are told apart as the program does it: ', (2)', ', (3)', ...
    std::string UniqueName(const SyntheticPerson& p) {
        std::string base = p.given + " " + p.surname;
        if (!p.title.empty())
            base += ", " + p.title;
        base = CNameParts::Canonical(base);
        std::string name = base;
        // Each base remembers its last number, so the hundredth namesake costs one try.
        int& n = m_lastNumber[base];
        // A new map entry starts at 0; raising it to 1 lets the bare name count as the first, so
        // numbering begins at 2.
        if (n < 1)
            n = 1;
        // insert both tests and claims the name. The first John Smith keeps the bare name, the
        // second fails once and becomes 'John Smith, (2)'. A base that already has a comma gets
        // the bracket without another. A number taken before this Builder existed is passed over
        // by trying the next.
        while (!m_names.insert(name).second)
            name = base + (base.find(',') == std::string::npos ? ", (" : "(") +
                   std::to_string(++n) + ")";
        return name;
    }

    SyntheticFamily& m_family;
    Random m_random;
    std::unordered_set<std::string> m_names;
    std::unordered_map<std::string, int> m_lastNumber; // base name -> its last namesake number
};

} // namespace

SyntheticFamily MakeFamily(size_t persons, uint32_t seed) {
    SyntheticFamily family;
    family.persons.reserve(persons);
    Builder b(family, seed);
    Random& random = b.random();

    struct Couple {
        int husband, wife;
    };
    std::vector<Couple> generation;
    int year = 1700;
    // One founding couple per 5,000 persons: enough generations below them for deep trees.
    const size_t founders = std::max<size_t>(2, persons / 5000);
    // A couple is added only when both places are free: persons = 3 has room for one couple,
    // persons = 1 for none, which leaves that person to the last loop.
    auto addFounders = [&](size_t n) {
        for (size_t i = 0; i < n && b.Size() + 2 <= persons; ++i) {
            const int h = b.AddPerson(true, random.Pick(kSurnames), year, -1, -1);
            const int w = b.AddPerson(false, random.Pick(kSurnames), year + 2, -1, -1);
            b.AddCouple(h, w, year + 22);
            generation.push_back({h, w});
        }
    };
    addFounders(founders);

    // A round that starts with couples adds at least one person, because each couple has a child
    // while there is room. The couples formed in it are the parents of the next round.
    while (b.Size() < persons) {
        year += 27;
        if (year > 1990)
            year = 1990; // the youngest generations are still alive
        std::vector<int> children;
        for (const Couple& c : generation) {
            const uint32_t n = 1 + random.Below(5);
            for (uint32_t k = 0; k < n && b.Size() < persons; ++k)
                children.push_back(b.AddPerson(random.Chance(50), b.Person(c.husband).surname,
                                               year + static_cast<int>(random.Below(12)), c.husband,
                                               c.wife));
        }
        // Marriages: most to a spouse from outside, some between two of the generation (who are
        // cousins when their parents' lines met before), some never.
        std::vector<Couple> next;
        std::vector<int> single;
        for (int child : children) {
            // 0 to 69 marries an outsider, 70 to 91 goes to the pairing below, 92 to 99 stays
            // alone. Once the family is full, a fate of 30 also goes to the pairing, which needs
            // no new person.
            const uint32_t fate = random.Below(100);
            if (fate < 70 && b.Size() < persons) {
                const bool male = b.Person(child).male;
                const int spouse = b.AddPerson(!male, random.Pick(kSurnames),
                                               year + static_cast<int>(random.Below(8)), -1, -1);
                next.push_back(male ? Couple{child, spouse} : Couple{spouse, child});
            } else if (fate < 92) {
                single.push_back(child);
            }
        }
        // Neighbours in the list are paired and an odd last one stays unmarried. The two of a
        // skipped pair are not tried with others.
        for (size_t i = 0; i + 1 < single.size(); i += 2) {
            int h = single[i];
            int w = single[i + 1];
            // Comparing fathers is enough: nobody here is in more than one couple, so a shared
            // father means a shared mother.
            if (b.Person(h).father == b.Person(w).father)
                continue; // not brother and sister
            if (!b.Person(h).male)
                std::swap(h, w);
            next.push_back({h, w});
        }
        for (const Couple& c : next)
            b.AddCouple(c.husband, c.wife, year + 24);
        generation = std::move(next);
        if (generation.empty()) {
            year = 1700 + static_cast<int>(random.Below(100));
            addFounders(founders);
            // Still empty means fewer than two places are free; without the break the loop would
            // never end.
            if (generation.empty())
                break;
        }
    }
    // An odd last place, when the founders could not fill it.
    while (b.Size() < persons)
        b.AddPerson(true, random.Pick(kSurnames), 1900, -1, -1);
    return family;
}

// Even positions in a row are male and odd ones female, so fathers are drawn from the even and
// mothers from the odd. width must be at least 2 for both to exist; with 5, position 4 never
// becomes a parent. No couples are added, only parent indices. 30 generations of 10 append 301
// persons.
int AddCollapsedLineage(SyntheticFamily& family, int generations, int width, uint32_t seed) {
    Builder b(family, seed);
    Random& random = b.random();
    std::vector<int> above;
    for (int i = 0; i < width; ++i)
        above.push_back(b.AddPerson(i % 2 == 0, random.Pick(kSurnames), 1200, -1, -1));
    for (int g = 1; g <= generations; ++g) {
        const int year = 1200 + g * 25;
        std::vector<int> row;
        const int n = g == generations ? 1 : width;
        for (int i = 0; i < n; ++i) {
            // Two different parents of the row above, father first.
            const uint32_t w = static_cast<uint32_t>(width);
            const int f = static_cast<int>(random.Below(w / 2)) * 2;
            const int m = static_cast<int>(random.Below(w / 2)) * 2 + 1;
            row.push_back(b.AddPerson(i % 2 == 0, b.Person(above[static_cast<size_t>(f)]).surname,
                                      year, above[static_cast<size_t>(f)],
                                      above[static_cast<size_t>(m)]));
        }
        above = std::move(row);
    }
    return above.front();
}

// Works without random numbers or a name check. The running number keeps names apart within one
// call, but a second call on the same family would repeat them. With length 0 the returned index
// is one past the last person.
int AddChain(SyntheticFamily& family, size_t length) {
    const int first = static_cast<int>(family.persons.size());
    family.persons.reserve(family.persons.size() + length);
    for (size_t i = 0; i < length; ++i) {
        SyntheticPerson p;
        p.given = "Link";
        p.surname = "Chain" + std::to_string(i);
        p.name = p.given + " " + p.surname;
        // The year wraps, so link 1000 is born in 1000 again, and a chain of any length stays
        // within the 16-bit field.
        p.born.m_nYear = static_cast<int16_t>(1000 + i % 1000);
        if (i > 0)
            p.father = first + static_cast<int>(i) - 1;
        family.persons.push_back(std::move(p));
    }
    return first;
}

// Walks down breadth-first from each root and keeps the closest count; on a tie the lower index
// stays. An empty family gives 0, which is then no valid index.
int PersonWithDescendants(const SyntheticFamily& family, size_t count) {
    const size_t n = family.persons.size();
    std::vector<std::vector<int>> children(n);
    for (size_t i = 0; i < n; ++i)
        for (int parent : {family.persons[i].father, family.persons[i].mother})
            if (parent >= 0)
                children[static_cast<size_t>(parent)].push_back(static_cast<int>(i));
    int best = 0;
    size_t bestDistance = SIZE_MAX;
    // Each walk marks persons with its own stamp, from 1 up, which saves clearing the whole vector
    // for every root.
    std::vector<uint32_t> seen(n, 0);
    uint32_t stamp = 0;
    // Only persons without parents: their descendant sets are the largest, and few to count.
    for (size_t root = 0; root < n; ++root) {
        if (family.persons[root].father >= 0 || family.persons[root].mother >= 0)
            continue;
        ++stamp;
        size_t found = 0;
        std::deque<int> queue{static_cast<int>(root)};
        while (!queue.empty()) {
            const int p = queue.front();
            queue.pop_front();
            // Marking when queueing counts a descendant once, even when married cousins make it
            // reachable on several paths. The root is not counted and, having no parents, is in
            // nobody's list.
            for (int c : children[static_cast<size_t>(p)])
                if (seen[static_cast<size_t>(c)] != stamp) {
                    seen[static_cast<size_t>(c)] = stamp;
                    ++found;
                    queue.push_back(c);
                }
        }
        // The values are unsigned, so the smaller is taken from the larger: 7 against 10 gives 3
        // instead of wrapping round.
        const size_t distance = found > count ? found - count : count - found;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(root);
        }
    }
    return best;
}
