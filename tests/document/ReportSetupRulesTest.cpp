/*
 * Tests the rules behind the report setup and people selection dialogs without opening a window.
 * Field tables check typed text and store it, report type buttons preset the selection criteria,
 * and a scripted host stands in for the user's OK or Cancel. Margins, print font and sort order
 * live in globals, so tests that change them hold a guard object. The last tests cover font height
 * conversion and the rounding it depends on.
 */
#include "document/CReportSetupDlg.h"
#include "document/PeopleSelectFields.h"
#include "document/PrintOptions.h"
#include "document/ReportSetupFields.h"
#include "document/ReportTypeButtons.h"
#include "records/RecordsGuards.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The People Selection dialog as a user would answer it: whatever `answer` does to the fields,
// then OK or Cancel; every opening is recorded with the fields it showed.
class PeopleHost : public ScriptedUiHost {
public:
    // The dialog is copied before the answer runs, so the record holds what the user would first
    // see, not what the answer changed. Without an answer the dialog counts as cancelled.
    bool RunPeopleSelect(CPeopleSelectDlg& dlg) override {
        opened.push_back(dlg);
        if (answer)
            return answer(dlg);
        return false;
    }
    std::function<bool(CPeopleSelectDlg&)> answer;
    std::vector<CPeopleSelectDlg> opened;
};

// Takes the values when constructed and puts them back when destroyed, which also happens when a
// failed ASSERT leaves the test early.
struct PrintOptionsGuard {
    float left = g_fMarginLeft, top = g_fMarginTop, right = g_fMarginRight,
          bottom = g_fMarginBottom;
    std::string face = g_strPrintFontFace;
    int16_t height = g_nPrintFontHeight;
    ~PrintOptionsGuard() {
        g_fMarginLeft = left;
        g_fMarginTop = top;
        g_fMarginRight = right;
        g_fMarginBottom = bottom;
        g_strPrintFontFace = face;
        g_nPrintFontHeight = height;
    }
};

// Finds a table entry by control number. The reference is to the entry itself, so it depends on
// the table's lifetime and not on that of the span.
template <typename Dlg>
const DialogField<Dlg>& FieldOf(std::span<const DialogField<Dlg>> fields, int id) {
    for (const DialogField<Dlg>& f : fields)
        if (f.controlId == id)
            return f;
    // An unknown number is a mistake in the test, so it throws instead of giving back some other
    // field.
    throw std::logic_error("no such control");
}

} // namespace

TEST(PeopleSelectRules, IncludeAllClearsTheCriteriaButNotTheSortKey) {
    CPeopleSelectDlg d;
    d.m_bGeneticOnly = d.m_bOnlyAlive = true;
    d.m_strBioContains = d.m_strBornFrom = d.m_strBornTo = "x";
    d.m_strNameContains = d.m_strDiedFrom = d.m_strDiedTo = "y";
    d.m_nAncestorLimit = 0;
    d.m_nDescendantLimit = 12;
    d.m_nSortOrder = 3;
    d.IncludeAll();
    const CPeopleSelectDlg fresh;
    EXPECT_EQ(d.m_bGeneticOnly, fresh.m_bGeneticOnly);
    EXPECT_EQ(d.m_bOnlyAlive, fresh.m_bOnlyAlive);
    // Comparing the shown text of each table entry covers the name, biography and date criteria
    // without naming them; the sort key is not a criterion and keeps its 3.
    for (const auto& f : SelectionCriteria())
        EXPECT_EQ(f.Show(d), f.Show(fresh)) << f.option;
    EXPECT_EQ(d.m_nAncestorLimit, 3);
    EXPECT_EQ(d.m_nDescendantLimit, 3);
    EXPECT_EQ(d.m_nSortOrder, 3);
}

TEST(PeopleSelectRules, OkMakesTheSortKeyTheProgramsOrder) {
    SortOrderGuard guard(1);
    CPeopleSelectDlg d;
    // With no button checked the key is -1, and OK passes that on to the global as well.
    d.OnOK(); // no button checked
    EXPECT_EQ(g_nSortOrder, -1);
    d.m_nSortOrder = 4;
    d.OnOK();
    EXPECT_EQ(g_nSortOrder, 4);
}

TEST(PeopleSelectRules, GenerationLimitsAreCheckedWithTheStandardMessage) {
    // Spaces around the number and a plus sign are accepted. A whole number outside 0 to 9999 gets
    // the range message, but one with twenty digits is reported as no integer at all.
    const auto& within = FieldOf(SelectionCriteria(), 117);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"0", ""},
        {"9999", ""},
        {" 12 ", ""},
        {"+7", ""},
        {"-1", "Please enter an integer between 0 and 9999."},
        {"10000", "Please enter an integer between 0 and 9999."},
        {"99999999999999999999", "Please enter an integer."},
        {"", "Please enter an integer."},
        {"3 generations", "Please enter an integer."},
        {"2.5", "Please enter an integer."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(within.Validate(c.text), c.message) << '"' << c.text << '"';
    CPeopleSelectDlg d;
    within.Store(d, " 12 ");
    EXPECT_EQ(d.m_nAncestorLimit, 12);
}

TEST(PeopleSelectRules, TheTableCoversEveryMemberOnceInExchangeOrder) {
    std::vector<int> ids;
    for (const auto& f : SelectionCriteria())
        ids.push_back(f.controlId);
    // The order matters as well as the set, because fields are checked in table order.
    EXPECT_EQ(ids, (std::vector<int>{112, 119, 113, 114, 115, 116, 120, 121, 117, 118}));
    std::vector<int16_t> keys;
    for (const SortKeyChoice& c : SortKeyChoices())
        keys.push_back(c.key);
    EXPECT_EQ(keys, (std::vector<int16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SortKeyChoices()[0].controlId, kSortGroupControl);
}

TEST(PeopleSelectRules, ARejectedFieldStoresNothing) {
    CPeopleSelectDlg d;
    std::map<int, std::string> texts = {{113, "smi"}, {117, "2"}, {118, "ten"}};
    // Texts are checked before anything is stored: "ten" in 118 fails, so the valid "smi" and "2"
    // are dropped too, and so are the checked boxes. Controls missing from the map read as empty
    // text.
    const FieldFailure failure = ExchangeFields(
        d, SelectionCriteria(), [&](int id) { return texts[id]; }, [](int) { return true; });
    EXPECT_EQ(failure.controlId, 118);
    EXPECT_EQ(failure.message, "Please enter an integer.");
    EXPECT_EQ(d.m_strNameContains, "");
    EXPECT_EQ(d.m_nAncestorLimit, 3);
    EXPECT_FALSE(d.m_bGeneticOnly);

    texts[118] = "0";
    // Only box 119 is checked this time, which sets m_bOnlyAlive and leaves m_bGeneticOnly false.
    EXPECT_FALSE(ExchangeFields(
                     d, SelectionCriteria(), [&](int id) { return texts[id]; },
                     [](int id) { return id == 119; })
                     .Failed());
    EXPECT_EQ(d.m_strNameContains, "smi");
    EXPECT_EQ(d.m_nAncestorLimit, 2);
    EXPECT_EQ(d.m_nDescendantLimit, 0);
    EXPECT_TRUE(d.m_bOnlyAlive);
    EXPECT_FALSE(d.m_bGeneticOnly);
}

TEST(ReportSetupRules, PageFieldsAreCheckedWithTheirRanges) {
    // Storing a page field can write to the print globals rather than to the dialog, as the left
    // margin below shows.
    PrintOptionsGuard guard;
    const auto fields = ReportSetupFields();
    struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {124, "1", ""},
        {124, "9", ""},
        {124, "0", "Please enter an integer between 1 and 9."},
        {124, "10", "Please enter an integer between 1 and 9."},
        {122, "11", ""},
        {122, "11.5", "Please enter a number between 0 and 11."},
        {123, "11", ""},
        {120, "8", ""},
        {120, "8.5", "Please enter a number between 0 and 8."},
        {121, "8.5", "Please enter a number between 0 and 8."},
        {121, "-0.1", "Please enter a number between 0 and 8."},
        {120, ".5", ""},
        {120, "0,5", "Please enter a number."},
        {120, "nan", "Please enter a number."},
        {120, "", "Please enter a number."},
    };
    // Fields 120 and 121 allow up to 8, and 122 and 123 up to 11. A decimal comma is refused,
    // while a bare ".5" is accepted.
    for (const Case& c : cases)
        EXPECT_EQ(FieldOf(fields, c.id).Validate(c.text), c.message) << c.id << " " << c.text;

    CReportSetupDlg setup;
    FieldOf(fields, 120).Store(setup, "1.5");
    EXPECT_FLOAT_EQ(g_fMarginLeft, 1.5f);
    EXPECT_EQ(FieldOf(fields, 120).Show(setup), "1.5");
    EXPECT_EQ(FieldOf(fields, 122).Show(setup), "0.25");
    std::vector<int> ids;
    for (const auto& f : fields)
        ids.push_back(f.controlId);
    EXPECT_EQ(ids, (std::vector<int>{124, 123, 120, 121, 122, 152, 151, 150}));
}

TEST(ReportSetupRules, EachReportTypeButtonPresetsItsCriteria) {
    struct Case {
        int16_t kind;
        int16_t sort;
        bool alive, genetic;
        int16_t limits;
    } cases[] = {
        {0, 0, false, false, 5}, {1, 4, false, false, 5}, {2, 3, true, false, 5},
        {3, 2, false, true, 5},  {4, 2, false, true, 5},  {5, 2, false, false, 5},
        {6, 2, false, true, 0},
    };
    for (const Case& c : cases) {
        CReportSetupDlg setup;
        // The flag starts as the opposite of the expected value, so a preset that failed to write
        // it would be noticed. The limits start at 5 to show that only kind 6 changes them, to 0.
        setup.m_peopleDlg.m_bOnlyAlive = !c.alive;
        setup.m_peopleDlg.m_nAncestorLimit = setup.m_peopleDlg.m_nDescendantLimit = 5;
        setup.ApplyPresets(c.kind);
        const CPeopleSelectDlg& p = setup.m_peopleDlg;
        EXPECT_EQ(p.m_nSortOrder, c.sort) << c.kind;
        EXPECT_EQ(p.m_bOnlyAlive, c.alive) << c.kind;
        EXPECT_EQ(p.m_bGeneticOnly, c.genetic) << c.kind;
        EXPECT_EQ(p.m_nAncestorLimit, c.limits) << c.kind;
        EXPECT_EQ(p.m_nDescendantLimit, c.limits) << c.kind;
        EXPECT_EQ(setup.m_nReportKind, 0) << "the kind comes from the radio buttons on OK";
        EXPECT_EQ(setup.m_bHeader, c.kind != 6);
        EXPECT_EQ(setup.m_bBorder, c.kind != 6);
        EXPECT_TRUE(setup.m_bFooter);

        // A button never switches the genetic link off.
        setup.ApplyPresets(c.kind);
        // Set by hand, the flag must survive even the kinds that do not ask for it.
        setup.m_peopleDlg.m_bGeneticOnly = true;
        setup.ApplyPresets(c.kind);
        EXPECT_TRUE(setup.m_peopleDlg.m_bGeneticOnly);
    }
    EXPECT_EQ(FindReportTypeButton(7), nullptr);
    EXPECT_EQ(FindReportTypeButton(-1), nullptr);
}

TEST(ReportSetupRules, BirthdaysOpensPeopleSelectionPresetAndCancelKeepsThePresets) {
    SortOrderGuard guard(1);
    PeopleHost host;
    CReportSetupDlg setup;
    // Cancel leaves the presets in the setup dialog, because they were applied before People
    // Selection opened.
    host.answer = [](CPeopleSelectDlg&) { return false; };
    setup.OnReportTypeButton(2, host);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(host.opened[0].m_bOnlyAlive);
    EXPECT_EQ(host.opened[0].m_nSortOrder, 3);
    EXPECT_TRUE(setup.m_peopleDlg.m_bOnlyAlive);
    EXPECT_EQ(setup.m_peopleDlg.m_nSortOrder, 3);
    EXPECT_EQ(g_nSortOrder, 1) << "only OK changes the program's order";

    host.answer = [](CPeopleSelectDlg&) { return true; };
    // The kept sort key 3 reaches the program's order only now, through OK.
    setup.OnPersonsButton(host);
    EXPECT_EQ(g_nSortOrder, 3);
}

TEST(ReportSetupRules, PersonsIsIgnoredWhileThePeopleDialogIsOpen) {
    PeopleHost host;
    CReportSetupDlg setup;
    // This answer runs while the dialog is open, so both clicks are nested. Were they not ignored,
    // each would open the dialog again and call this answer anew without end.
    host.answer = [&](CPeopleSelectDlg&) {
        setup.OnPersonsButton(host);
        setup.OnReportTypeButton(2, host);
        return false;
    };
    setup.OnPersonsButton(host);
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_FALSE(setup.m_peopleDlg.m_bOnlyAlive) << "the inner button click did nothing";
}

TEST(ReportSetupRules, FontHeightsConvertBetweenPrinterAndScreen) {
    PrintOptionsGuard guard;
    // Both globals are set before the dialog is built, so that the font it first shows can be
    // compared with them.
    g_nPrintFontHeight = 45;
    g_strPrintFontFace = "Arial";
    CReportSetupDlg setup;
    EXPECT_EQ(setup.FontForDialog(96, 300).height, 14); // 14.4
    EXPECT_EQ(setup.FontForDialog(96, 300).face, "Arial");

    // Heights scale by the ratio of the two resolutions: -16 * 300 / 96 = -50. The sign is kept,
    // and weight and italic stay with the dialog's font, while the globals take face and height.
    setup.OnFontChosen(SurfaceFont{"Times New Roman", -16, 700, true}, 96, 300);
    EXPECT_EQ(g_nPrintFontHeight, -50);
    EXPECT_EQ(g_strPrintFontFace, "Times New Roman");
    ASSERT_TRUE(setup.m_font);
    EXPECT_EQ(*setup.m_font, (SurfaceFont{"Times New Roman", -50, 700, true}));

    setup.m_font.reset();
    EXPECT_EQ(setup.FontForDialog(96, 300).height, 0) << "no font: a default one";
}

// 5 * 3 / -2 is -7.5 and becomes -8, and a zero divisor gives -1. The product of 100000 and 100000
// does not fit in 32 bits, though the quotient does, so it must be formed in a wider type.
// Rounding makes font heights inexact both ways: 45 becomes 14 on screen, and 14 converts back to
// 44.
TEST(ReportSetupRules, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, r;
    } cases[] = {{45, 96, 300, 14}, {-16, 300, 96, -50}, {1, 1, 2, 1},
                 {-1, 1, 2, -1},    {5, 3, -2, -8},      {7, 0, 3, 0},
                 {1, 1, 0, -1},     {14, 300, 96, 44},   {100000, 100000, 100000, 100000}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}
