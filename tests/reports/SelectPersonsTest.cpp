/*
 * Checks which persons CReport::SelectPersons keeps, the order it puts them in and the progress it
 * shows. A test fills the document, sets criteria in the report setup and the global sort key,
 * then runs a selection through a bare report class and compares names. The order is pinned
 * exactly, ties included, by hand-traced cases and by a model that repeats the binary insertion on
 * a plain array. Because insertion depends on the order in which the registry is walked, expected
 * results are derived from that walk or first assert it. A recording host keeps what each progress
 * window displayed.
 */
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "records/CNameParts.h"
#include "records/RecordsGuards.h"
#include "reports/CReport.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The smallest concrete report: it fills in the overrides so that the inherited SelectPersons can
// run, and opens the generation counts to the tests.
class SelectOnlyReport : public CReport {
public:
    SelectOnlyReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
        : CReport(pDoc, pDC, pInfo) {}
    void Paginate() override { m_pInfo->SetMaxPage(1); }
    void PrintPage() override {}
    int AncestorGens() const { return m_nAncestorGens; }
    int DescendantGens() const { return m_nDescendantGens; }
};

// Remembers, for every progress window, its message and the range of its last repaint.
class ProgressHost : public ScriptedUiHost {
public:
    // Each repaint overwrites the range and position, so after a run these hold the final state;
    // repaints counts the calls.
    struct Shown {
        std::string message;
        uint16_t start = 0, end = 0, lastPos = 0;
        int repaints = 0;
    };
    std::unique_ptr<ProgressWindow> OpenProgressWindow() override {
        shown.emplace_back();
        // The window gets the vector and an index, not a pointer to its entry: opening another
        // window may reallocate the vector. The host must outlive its windows.
        return std::make_unique<Window>(shown, shown.size() - 1);
    }
    std::vector<Shown> shown;

private:
    class Window : public ProgressWindow {
    public:
        Window(std::vector<Shown>& all, size_t i) : m_all(all), m_i(i) {}
        void SetMessage(const std::string& m) override { m_all[m_i].message = m; }
        void Repaint(uint16_t pos, uint16_t start, uint16_t end) override {
            Shown& s = m_all[m_i];
            s.start = start;
            s.end = end;
            s.lastPos = pos;
            ++s.repaints;
        }

    private:
        std::vector<Shown>& m_all;
        size_t m_i;
    };
};

class SelectPersons : public ::testing::Test {
protected:
    // A fixed today keeps the age test stable: in March 2024 someone born in 1890 is past 100,
    // while births in 1950 and 1960 are not.
    void SetUp() override { clock_today::SetToday({2024, 3, 5}); }
    void TearDown() override { clock_today::ClearToday(); }

    // Dates go through the text setters, while the biography is assigned to the field as it
    // stands. The returned reference lets a test add a picture afterwards.
    CPerson& Add(const std::string& name, const std::string& born = "",
                 const std::string& died = "", const std::string& bio = "",
                 std::initializer_list<const char*> ancestors = {}) {
        CPerson& p = AddPerson(doc, name, ancestors);
        p.SetBornText(born);
        p.SetDiedText(died);
        p.m_strBiography = bio;
        return p;
    }

    // Builds a new report for each call, so no list carries over from an earlier selection. The
    // names come back in the report's order, which the tests compare as well.
    std::vector<std::string> Select() {
        SelectOnlyReport report(&doc, &dc, &info);
        report.SelectPersons();
        return NamesOf(report.GetPersons());
    }

    CPeopleSelectDlg& Criteria() { return doc.m_reportSetup.m_peopleDlg; }

    SortOrderGuard order{1}; // first names
    ProgressHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(SelectPersons, EachCriterionAlone) {
    // Between them the six have a full birth and death, a full birth date, a birth year, no dates,
    // a birth month and year, and a death year alone.
    Add("John Smith", "3/12/1850", "1/6/1900");
    Add("Ann Smithers", "1/3/1950");
    Add("Mary Jones", "1890");
    Add("Peter Brown", "", "", "Sailor in the navy");
    Add("Carl Young", "5/1960", "", "Navy pilot\r\nlater a farmer");
    Add("Zoe Old", "", "1920");

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and change only
        // the setup handed to them.
        void (*set)(CReportSetupDlg&);
        Names kept;
    } cases[] = {
        {"nothing asked",
         [](CReportSetupDlg&) {},
         {"Ann Smithers", "Carl Young", "John Smith", "Mary Jones", "Peter Brown", "Zoe Old"}},
        {"name contains smi",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strNameContains = "smi"; },
         {"Ann Smithers", "John Smith"}},
        {"biography contains NaVy",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strBioContains = "NaVy"; },
         {"Carl Young", "Peter Brown"}},
        {"a biography filter is not split at line breaks",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strBioContains = "pilot\r\nlater"; },
         {"Carl Young"}},
        {"still alive (Mary is past 100)",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_bOnlyAlive = true; },
         {"Ann Smithers", "Carl Young"}},
        {"born from only: unknown births dropped",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strBornFrom = "1/1/1900"; },
         {"Ann Smithers", "Carl Young"}},
        {"born to 1890 takes Mary, born in 1890",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strBornTo = "1890"; },
         {"John Smith", "Mary Jones"}},
        {"born between, both bounds inclusive",
         [](CReportSetupDlg& s) {
             // The bounds are exactly John's and Ann's births, so a strict comparison at either
             // end would lose one of them.
             s.m_peopleDlg.m_strBornFrom = "3/12/1850";
             s.m_peopleDlg.m_strBornTo = "1/3/1950";
         },
         {"Ann Smithers", "John Smith", "Mary Jones"}},
        {"died from 1900 is mid-year: January 1900 is before it",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strDiedFrom = "1900"; },
         {"Zoe Old"}},
        {"died between",
         [](CReportSetupDlg& s) {
             // John died in January 1900, just inside. Zoe's bare 1920 counts as the middle of
             // that year and falls after the upper bound; persons without a death date are dropped
             // too.
             s.m_peopleDlg.m_strDiedFrom = "1/1/1900";
             s.m_peopleDlg.m_strDiedTo = "12/31/1919";
         },
         {"John Smith"}},
        {"an unparsable date switches its bound off",
         [](CReportSetupDlg& s) { s.m_peopleDlg.m_strBornFrom = "soon"; },
         {"Ann Smithers", "Carl Young", "John Smith", "Mary Jones", "Peter Brown", "Zoe Old"}},
        {"birthdays need a birth month",
         [](CReportSetupDlg& s) { s.m_nReportKind = kReportBirthdays; },
         {"Ann Smithers", "Carl Young", "John Smith"}},
        {"life lines need a birth or a death",
         [](CReportSetupDlg& s) { s.m_nReportKind = kReportLifeLines; },
         {"Ann Smithers", "Carl Young", "John Smith", "Mary Jones", "Zoe Old"}},
        {"other kinds keep dateless persons",
         [](CReportSetupDlg& s) { s.m_nReportKind = kReportMosaic; },
         {"Ann Smithers", "Carl Young", "John Smith", "Mary Jones", "Peter Brown", "Zoe Old"}},
        {"criteria together",
         [](CReportSetupDlg& s) {
             // Five of the six names contain an o, but of those only Carl also passes as alive;
             // Ann is alive without an o.
             s.m_peopleDlg.m_bOnlyAlive = true;
             s.m_peopleDlg.m_strNameContains = "o";
         },
         {"Carl Young"}},
    };
    for (const Case& c : cases) {
        // Starts from default criteria, or the filters of the previous case would still apply.
        doc.m_reportSetup = CReportSetupDlg();
        c.set(doc.m_reportSetup);
        EXPECT_EQ(Select(), c.kept) << c.what;
    }
}

TEST_F(SelectPersons, UpperCasingIsNotLimitedToAscii) {
    Add("Jürgen Müller");
    Add("Hans Muller");
    // The ü of the name has to match the capital Ü of the filter, while the plain u of Muller must
    // remain a different letter.
    Criteria().m_strNameContains = "MÜL";
    EXPECT_EQ(Select(), (Names{"Jürgen Müller"}));
}

TEST_F(SelectPersons, ProgressShowsTheRegistryCountedPersonByPerson) {
    for (int i = 0; i < 250; ++i)
        Add("Person " + std::to_string(i));
    Select();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].message, "Selecting and Sorting People...");
    EXPECT_EQ(host.shown[0].start, 1);
    EXPECT_EQ(host.shown[0].end, 250);
    EXPECT_EQ(host.shown[0].lastPos, 250);
}

TEST_F(SelectPersons, ProgressOfAnEmptyDatabase) {
    EXPECT_EQ(Select(), Names{});
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].start, 1);
    EXPECT_EQ(host.shown[0].end, 2); // a range of 1 to 0 becomes 1 to 2
}

TEST_F(SelectPersons, ProgressOfMoreThanSixteenBitsOfPersons) {
    for (int i = 0; i < 70000; ++i) {
        // Goes into the map directly, without the Add helper.
        auto p = std::make_unique<CPerson>();
        p->m_strName = "P" + std::to_string(i);
        // Copied beforehand because the same call gives the person away, after which p may already
        // be null when the name is read.
        const std::string key = p->m_strName;
        doc.m_mapPersons.SetAt(key, std::move(p));
    }
    // Nobody matches, yet the position still reaches the end: progress counts the persons visited,
    // not those kept.
    Criteria().m_strNameContains = "none such";
    Select();
    ASSERT_EQ(host.shown.size(), 1u);
    // Repaint takes 16-bit values, at most 65535, so 70000 would not fit; 70000 / 2 = 35000 does.
    EXPECT_EQ(host.shown[0].end, 35000); // counted in pairs
    EXPECT_EQ(host.shown[0].lastPos, 35000);
}

TEST_F(SelectPersons, NeverConfirmedTheOrderIsByFirstName) {
    g_nSortOrder = 1;
    Add("Zed Adams");
    Add("Amy Zorn");
    Add("Bob Young");
    EXPECT_EQ(Select(), (Names{"Amy Zorn", "Bob Young", "Zed Adams"}));
    // Key 0 goes by last name: Adams, Young, Zorn.
    g_nSortOrder = 0;
    EXPECT_EQ(Select(), (Names{"Zed Adams", "Bob Young", "Amy Zorn"}));
}

TEST_F(SelectPersons, WithoutAValidKeyEachPersonGoesToTheMiddle) {
    // Registry order: the keys are walked bucket by bucket.
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        Add(name);
    const Names visited = RegistryKeys(doc);
    // Expected by hand: each new person goes before the element at (0 + count) / 2.
    Names expected;
    // For persons visited as 1 to 6 the list grows 1, 2 1, 2 3 1, 2 4 3 1, 2 4 5 3 1, 2 4 6 5 3 1.
    for (const std::string& n : visited)
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2), n);
    // One key below the valid range and two above it; all must give the same order.
    for (int16_t key : {int16_t(-1), int16_t(5), int16_t(99)}) {
        g_nSortOrder = key;
        EXPECT_EQ(Select(), expected) << key;
    }
}

TEST_F(SelectPersons, TiesGoBeforeThePersonTheyMeet) {
    // Under the picture key four persons share ADAMS; the search stops at the first tie it meets
    // and inserts before it. Visited P1 to P6: P2 meets P1 and goes before it; P3 is searched
    // from the middle of [P2 P1], meets P1 and goes before it; P4 meets P3 in the middle of
    // [P2 P3 P1]. ZED passes them all, aaron goes before them all.
    g_nSortOrder = 4;
    for (const char* name : {"P1", "P2", "P3", "P4"})
        Add(name).m_strPicture = "C:\\PICS\\ADAMS.BMP";
    Add("P5").m_strPicture = "D:\\ZED.BMP";
    // Lower case on purpose: compared byte by byte, a small a would sort after the capitals, so
    // the expected first place requires a comparison that ignores case.
    Add("P6").m_strPicture = "a:\\aaron.bmp";
    Names visited;
    for (const auto& e : doc.m_mapPersons)
        visited.push_back(e.key());
    ASSERT_EQ(visited, (Names{"P1", "P2", "P3", "P4", "P5", "P6"})) << "the walk above assumes it";
    EXPECT_EQ(Select(), (Names{"P6", "P2", "P4", "P3", "P1", "P5"}));
}

namespace {

// The order as the old code built it: an array, and each person inserted at the place the
// binary search with the person's own comparers finds.
Names ArrayInsertionOrder(const CKinfolioDoc& doc) {
    std::vector<const CPerson*> list;
    for (const auto& e : doc.m_mapPersons) {
        const CPerson& p = *e.value;
        // The range still to search is lo up to but not including hi. With an empty list the loop
        // is skipped and at stays 0.
        size_t lo = 0, hi = list.size(), mid = (lo + hi) / 2, at = mid;
        while (lo != hi) {
            const CPerson& el = *list[mid];
            if (p.IsLess(el)) {
                // While something is left below mid, the search moves down. Otherwise the person
                // goes right before mid: among five elements, one smaller than all meets 2, 1, 0
                // and lands at 0.
                if (lo < mid) {
                    hi = mid;
                    mid = (lo + mid) / 2;
                    continue;
                }
                at = mid;
            } else if (p.IsGreater(el)) {
                // hi is at least 1 inside the loop, so the unsigned hi - 1 cannot wrap. Among four
                // elements, one greater than all meets 2, then 3, and lands at 4, the end.
                if (mid < hi - 1) {
                    lo = mid;
                    mid = (hi + mid) / 2;
                    continue;
                }
                at = hi;
            } else {
                // Neither less nor greater: the search stops at the first such element, even if
                // more equal ones lie before it. This makes the order of ties depend on the path
                // taken.
                at = mid;
            }
            // Reached once the place is settled; the two narrowing branches skip it with continue.
            break;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &p);
    }
    Names names;
    for (const CPerson* p : list)
        names.push_back(p->m_strName);
    return names;
}

} // namespace

TEST_F(SelectPersons, OrderIsThatOfTheArrayInsertionUnderEveryKey) {
    // Few distinct dates, pictures and last names, so that ties abound; "1850" and "7/1/1850"
    // differ but share a day number, which the birth-date key treats as neither less nor greater.
    std::mt19937 rng(7);
    const char* firsts[] = {"ann", "Ann", "Émile", "bob", "Zoë", "carl", "Ärger", "dora"};
    const char* lasts[] = {"Smith", "smith", "Åberg", "Baker", "Smith, (2)", ""};
    const char* dates[] = {"", "1850", "7/1/1850", "3/12/1850", "12/3/1850", "3/1850", "1/1/1851"};
    const char* pictures[] = {"", "C:\\P\\ADAMS.BMP", "d:/x/adams.bmp", "B.BMP", "\\a\\b"};
    for (int i = 0; i < 1500; ++i) {
        std::string name =
            std::string(firsts[rng() % 8]) + " " + std::to_string(i % 500) + " " + lasts[rng() % 6];
        // Asks with the formatted name, since two different draws may come out as the same
        // registry name; such repeats are skipped.
        if (doc.LookupPerson(CNameParts(name).FormatFirstMiddleLast()))
            continue;
        CPerson& p = Add(name, dates[rng() % 7], dates[rng() % 7]);
        p.m_strPicture = pictures[rng() % 5];
    }
    // Runs through the valid keys 0 to 4 and one invalid key on either side.
    for (int16_t key = -1; key <= 5; ++key) {
        // Set before both calls, so that the selection and the model sort under the same key.
        g_nSortOrder = key;
        EXPECT_EQ(Select(), ArrayInsertionOrder(doc)) << "key " << key;
    }
}

TEST_F(SelectPersons, GeneticLinkWithinTheGenerationLimits) {
    Add("Gran Old");
    Add("Pa Old", "", "", "", {"Gran Old"});
    Add("Me Old", "", "", "", {"Pa Old"});
    Add("Sis Old", "", "", "", {"Pa Old"}); // a sibling: not on a direct line
    Add("Kid Old", "", "", "", {"Me Old"});
    Add("Grandkid Old", "", "", "", {"Kid Old"});
    Add("Stranger");
    doc.GoToPerson("Me Old");
    Criteria().m_bGeneticOnly = true;

    struct Case {
        int16_t ancestors, descendants;
        Names kept;
    } cases[] = {
        {0, 0, {"Me Old"}},
        {1, 0, {"Me Old", "Pa Old"}},
        {0, 1, {"Kid Old", "Me Old"}},
        {3, 3, {"Gran Old", "Grandkid Old", "Kid Old", "Me Old", "Pa Old"}},
    };
    // The limits cut by distance from Me Old: 1 and 0 add Pa but not Gran, and 3 and 3 reach past
    // both ends of the line, yet still leave out Sis and Stranger.
    for (const Case& c : cases) {
        Criteria().m_nAncestorLimit = c.ancestors;
        Criteria().m_nDescendantLimit = c.descendants;
        SelectOnlyReport report(&doc, &dc, &info);
        report.SelectPersons();
        EXPECT_EQ(NamesOf(report.GetPersons()), c.kept) << c.ancestors << "/" << c.descendants;
        // Both counts stay 2 even under limits of 0: they measure the relatives found, up to Gran
        // and down to Grandkid, not those kept.
        EXPECT_EQ(report.AncestorGens(), 2);
        EXPECT_EQ(report.DescendantGens(), 2);
    }
    // The windows of all four cases pile up in the host; the checks look at the first selection,
    // where relatives are found before persons are sorted.
    ASSERT_GE(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].message, "Finding Relatives...");
    EXPECT_EQ(host.shown[0].start, 0);
    EXPECT_EQ(host.shown[0].end, 100);
    EXPECT_EQ(host.shown[0].lastPos, 0); // shown, never advanced
    EXPECT_EQ(host.shown[1].message, "Selecting and Sorting People...");
}

TEST_F(SelectPersons, GeneticLinkWithoutACurrentPersonKeepsNobody) {
    Add("Ann Smith");
    // No GoToPerson came before, so there is nobody to trace a line from, and even the sole person
    // is dropped.
    Criteria().m_bGeneticOnly = true;
    EXPECT_EQ(Select(), Names{});
}
