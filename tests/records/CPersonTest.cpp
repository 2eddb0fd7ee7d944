/*
 * Checks a person's record: setting names and dates, the ancestor list, comparing and copying,
 * age, sorting, and the stored bytes. Two helpers build the persons, and small tables change one
 * thing at a time. Generation and order are scratch values: they take no part in Differs, CopyFrom
 * leaves them alone, and the generation is not stored. Age and sorting depend on program-wide
 * settings, today's date and the sort key, which guards set for the length of a test or of one
 * table row.
 */
#include "RecordsGuards.h"

#include "platform/Archive.h"
#include "records/CPerson.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Goes through the setters, so the name takes its canonical form and a mistyped date in a table is
// reported here instead of quietly staying unknown. An empty date is accepted as unknown.
CPerson Person(const char* name, const char* born = "", const char* died = "",
               const char* picture = "") {
    CPerson p;
    p.SetName(name);
    EXPECT_TRUE(p.SetBornText(born)) << born;
    EXPECT_TRUE(p.SetDiedText(died)) << died;
    p.SetPicture(picture);
    return p;
}

// Gives the fields that Differs compares values other than a new person's, and two ancestors so
// that their order can be changed. Each call builds a separate but equal person.
CPerson FullPerson() {
    CPerson p = Person("Élise Dupont", "3/12/1850", "1/2/1920", "C:\\PICS\\ELISE.BMP");
    p.SetSex(CPerson::kFemale);
    p.SetBiography("Born in Lyon.\r\nMarried twice.");
    p.AddAncestor("Jean Dupont");
    p.AddAncestor("Marie Curé");
    return p;
}

} // namespace

TEST(CPerson, NewPersonIsAnUnknownMale) {
    const CPerson p;
    EXPECT_EQ(p.m_nSex, CPerson::kMale);
    EXPECT_FALSE(p.m_born.IsKnown());
    EXPECT_FALSE(p.m_died.IsKnown());
    EXPECT_TRUE(p.m_strName.empty() && p.m_strPicture.empty() && p.m_strBiography.empty());
    EXPECT_TRUE(p.m_ancestors.empty());
    EXPECT_EQ(p.GetGeneration(), -1000);
    EXPECT_EQ(p.GetOrder(), 0);
}

TEST(CPerson, NamesAndDatesAsText) {
    CPerson p;
    p.SetName("  john   smith (2)");
    EXPECT_EQ(p.m_strName, "John Smith, (2)");
    ASSERT_TRUE(p.SetBornText("12 MAR 1850"));
    // No guard here: this relies on the default order, month first, which DateOrderGuard puts back
    // after other tests.
    EXPECT_EQ(p.GetBornText(), "3/12/1850");
    EXPECT_FALSE(p.SetBornText("2/30/1900"));
    EXPECT_EQ(p.GetBornText(), "3/12/1850");
}

TEST(CPerson, AncestorListKeepsOrderAndHasNoRepeats) {
    CPerson p;
    p.AddAncestor("Ann Smith");
    p.AddAncestor("Bob Smith");
    p.AddAncestor("Ann Smith");
    p.AddAncestor("ann smith"); // names compare exactly
    EXPECT_EQ(p.m_ancestors, (std::vector<std::string>{"Ann Smith", "Bob Smith", "ann smith"}));
    EXPECT_FALSE(p.RemoveAncestor("Carl Smith"));
    EXPECT_TRUE(p.RemoveAncestor("Ann Smith"));
    EXPECT_EQ(p.m_ancestors, (std::vector<std::string>{"Bob Smith", "ann smith"}));
}

TEST(CPerson, DiffersOnEveryPersistentFieldOnly) {
    const std::pair<const char*, std::function<void(CPerson&)>> changes[] = {
        {"sex", [](CPerson& p) { p.m_nSex = CPerson::kMale; }},
        {"name", [](CPerson& p) { p.m_strName = "Elise Dupont"; }},
        {"birth day", [](CPerson& p) { p.m_born.m_nDay = 13; }},
        {"birth field, same day number", [](CPerson& p) { p.m_born.m_nDay = 0; }},
        {"death year", [](CPerson& p) { p.m_died.m_nYear = 1921; }},
        {"biography", [](CPerson& p) { p.m_strBiography += "."; }},
        {"picture", [](CPerson& p) { p.m_strPicture.clear(); }},
        {"ancestor order", [](CPerson& p) { p.m_ancestors.swap(0, 1); }},
        {"ancestor count", [](CPerson& p) { p.m_ancestors.pop_back(); }},
    };
    const CPerson base = FullPerson();
    for (const auto& [what, change] : changes) {
        CPerson other = FullPerson();
        change(other);
        // Asked both ways, because a shorter ancestor list matches the longer one as far as it
        // goes; a loop over one side's list alone would miss the difference.
        EXPECT_TRUE(base.Differs(other)) << what;
        EXPECT_TRUE(other.Differs(base)) << what;
    }
    CPerson scratch = FullPerson();
    scratch.SetGeneration(3);
    scratch.SetOrder(2);
    EXPECT_FALSE(base.Differs(scratch));
}

TEST(CPerson, CopyFromLeavesScratchFields) {
    CPerson target = Person("Old Name", "1900");
    // Must be gone after the copy: the ancestor list is replaced, not added to.
    target.AddAncestor("Someone Else");
    target.SetGeneration(2);
    target.SetOrder(5);
    const CPerson src = FullPerson();
    target.CopyFrom(src);
    EXPECT_FALSE(target.Differs(src));
    EXPECT_EQ(target.GetGeneration(), 2);
    EXPECT_EQ(target.GetOrder(), 5);
}

// A year counts as 366 days, so 3/1/1950 to 3/1/1990 gives 40 * 366. The age ends at the death
// date if there is one, else at today or, with the flag set, at this year's birthday: 1/1/1996
// gives 166 days without the flag and 0 with it. An unknown birth gives 0, and a birth after the
// end gives a negative age. A death in "1940" counts as 1 July, 182 days into a leap year.
TEST(CPerson, AgeInDaysTable) {
    TodayGuard today({1996, 6, 15});
    struct Case {
        const char* born;
        const char* died;
        bool thisYearsBirthday;
        int32_t days;
    } cases[] = {
        {"", "1990", false, 0},
        {"", "", true, 0},
        {"3/1/1950", "3/1/1990", false, 40 * 366},
        {"3/1/1950", "3/1/1990", true, 40 * 366}, // a death date ends the age either way
        {"1/1/1996", "", false, 31 + 29 + 31 + 30 + 31 + 14},
        {"1/1/1996", "", true, 0},
        {"12/31/1996", "", true, 0},
        {"7/1/1996", "", false, -16},
        {"1850", "", true, 146 * 366}, // unknown day and month are copied as they are
        {"1/1/1950", "1940", false, -10 * 366 + 182},
    };
    for (const Case& c : cases) {
        const CPerson p = Person("A B", c.born, c.died);
        EXPECT_EQ(p.AgeInDays(c.thisYearsBirthday), c.days) << c.born << " " << c.died;
    }
}

TEST(CPerson, IsAliveTable) {
    TodayGuard today({1996, 6, 15});
    struct Case {
        const char* born;
        const char* died;
        bool alive;
    } cases[] = {
        {"1890", "", false}, {"1950", "1990", false}, {"1950", "", true},
        {"", "", false},     {"1897", "", true},      {"1896", "", false},
    };
    // With today in 1996, a birth in 1897 makes 99 years and still counts as alive, while 1896
    // makes 100 and does not. An unknown birth counts as not alive, even with no death date.
    for (const Case& c : cases)
        EXPECT_EQ(Person("A B", c.born, c.died).IsAlive(), c.alive) << c.born << " " << c.died;
}

TEST(CPerson, ComparersUnderEverySortKey) {
    struct Case {
        int16_t key;
        CPerson a;
        CPerson b;
        bool less; // a sorts before b; b before a is then !less unless neither
        bool neither;
    };
    // Key 2 sorts by birth, then death, then name. Key 3 sorts by month and day, so 1/5/1900 comes
    // before 3/12/1800; on the same day the name decides, not the year. Key 4 takes the picture's
    // file name without drive, directory or case. Keys 5 and -1 put no person before another.
    const Case cases[] = {
        // Last name order: Adams before Baker although Zed follows Ann.
        {0, Person("Zed Adams"), Person("Ann Baker"), true, false},
        {0, Person("John Smith"), Person("John Smith"), false, true},
        {1, Person("Ann Baker"), Person("Zed Adams"), true, false},
        {2, Person("Zed", "1850"), Person("Ann", "1860"), true, false},
        {2, Person("Zed", "1850", "1890"), Person("Ann", "1850", "1900"), true, false},
        {2, Person("Ann", "1850", "1900"), Person("Zed", "1850", "1900"), true, false},
        // The same day number in different fields settles it: neither death nor name is asked.
        {2, Person("Ann", "3/1850", "1890"), Person("Zed", "3/15/1850", "1900"), false, true},
        {3, Person("Ann", "3/12/1930"), Person("Bob", "3/12/1850"), true, false},
        {3, Person("Zed", "1/5/1900"), Person("Ann", "3/12/1800"), true, false},
        {4, Person("Zed", "", "", "C:\\PICS\\ADAMS.BMP"),
         Person("Ann", "", "", "D:\\OTHER\\ADAMS.BMP"), false, true},
        {4, Person("Zed", "", "", "x\\adams.bmp"), Person("Ann", "", "", "a\\Baker.bmp"), true,
         false},
        {5, Person("Ann"), Person("Zed"), false, true},
        {-1, Person("Ann"), Person("Zed"), false, true},
    };
    for (const Case& c : cases) {
        // Made inside the loop so that the key is put back before the next row sets its own.
        SortOrderGuard order(c.key);
        const std::string what =
            std::to_string(c.key) + ": " + c.a.m_strName + " / " + c.b.m_strName;
        // The four checks tie both comparers together in both directions; when neither person
        // comes first, all four must be false, as a sort needs for equal elements.
        EXPECT_EQ(c.a.IsLess(c.b), c.less && !c.neither) << what;
        EXPECT_EQ(c.a.IsGreater(c.b), !c.less && !c.neither) << what;
        EXPECT_EQ(c.b.IsLess(c.a), !c.less && !c.neither) << what;
        EXPECT_EQ(c.b.IsGreater(c.a), c.less && !c.neither) << what;
    }
}

TEST(CPerson, ScratchMarks) {
    CPerson p;
    p.SetGeneration(-3);
    // The generation is kept in the tag with 1000 added, so -3 is stored as 997, and a cleared one
    // reads as -1000, a value a real generation must not use.
    EXPECT_EQ(p.m_nTag, 997);
    EXPECT_EQ(p.GetGeneration(), -3);
    p.ClearGeneration();
    EXPECT_EQ(p.GetGeneration(), -1000);
    p.SetTag(12);
    EXPECT_EQ(p.GetGedcomRef(), "@I12@");
    p.SetTag(40000); // record numbers of a large database do not wrap round
    EXPECT_EQ(p.GetGedcomRef(), "@I40000@");
}

TEST(CPerson, SerializeWritesTheRecordBody) {
    CPerson p = Person("Ann", "3/12/1850");
    p.SetSex(CPerson::kFemale);
    p.AddAncestor("Bob");
    Archive out;
    p.Serialize(out);
    // Texts have their length in front; numbers take two bytes, low byte first: 0x3A, 7 is 7 * 256
    // + 58 = 1850. Unknown dates are three zeros, empty texts a single 0, and the ancestor count
    // precedes the names. Changing the order or a width breaks reading of records already stored.
    const std::vector<uint8_t> want = {3, 'A', 'n', 'n', 0,    0, // name, sex
                                       3, 0,   12,  0,   0x3A, 7, // born: month, day, year
                                       0, 0,   0,   0,   0,    0, // died
                                       0, 0,                      // picture, biography
                                       1, 0,   3,   'B', 'o',  'b'};
    EXPECT_EQ(out.Bytes(), want);
}

TEST(CPerson, SerializeRoundTrip) {
    CPerson p = FullPerson();
    p.SetBiography(std::string(255, 'x')); // the long length form
    p.SetGeneration(4);
    for (bool utf8 : {false, true}) {
        Archive out;
        // The body itself does not tell its encoding, so writer and reader must be given the same
        // setting before Serialize.
        out.SetUtf8(utf8);
        p.Serialize(out);
        std::vector<uint8_t> bytes = out.TakeBytes();

        Archive in(bytes);
        in.SetUtf8(utf8);
        CPerson back = Person("Someone", "1900");
        back.AddAncestor("Stale Name");
        back.Serialize(in);
        EXPECT_FALSE(back.Differs(p)) << utf8;
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(back.GetGeneration(), -1000); // scratch fields are not stored

        // Cut anywhere inside the body: an end-of-file error, never a half-read success.
        for (size_t cut = 0; cut < bytes.size(); cut += 7) {
            // Starts with an empty archive and stays below the full size, so each of these inputs
            // lacks at least one byte.
            Archive shortIn(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
            shortIn.SetUtf8(utf8);
            CPerson q;
            EXPECT_THROW(q.Serialize(shortIn), ArchiveException) << cut;
        }
    }
}
