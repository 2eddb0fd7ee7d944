// Databases that nothing in the program prevents and that no walk may get lost in: a person
// who is its own ancestor, two persons who are each other's ancestors, and a line of a million
// generations. Every command, the file and the searches run through them; none may hang or
// overflow the stack. (What each command does is tested beside it; here they must only end
// with the database still whole.)
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CKinfolioDoc.h"
#include "document/CPickPersonDlg.h"
#include "document/CommandIds.h"
#include "document/DocTestHelpers.h"
#include "platform/PrintInfo.h"
#include "platform/UiHost.h"
#include "reports/CReport.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A user who answers every dialog at once: a fresh name where a name is asked, the first
// entry where a list is shown (the person given for the registry, which is too long to sort
// in a test), dates for a partnership, OK to every question.
class AnsweringHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        ++messages;
        return MsgResult::ok;
    }
    bool RunFindPerson(CFindPersonDlg& dlg) override {
        dlg.m_strSearch = find;
        return true;
    }
    bool RunEnterName(CEnterNameDlg& dlg) override {
        if (dlg.m_pNameList && !dlg.m_pNameList->empty())
            dlg.m_strName = dlg.m_pNameList->front(); // Remove An Ancestor offers the ancestors
        else
            dlg.m_strName = "Added Person" + std::to_string(++added);
        dlg.OnOK();
        return true;
    }
    bool RunPickPerson(CPickPersonDlg& dlg) override {
        if (dlg.m_pNameMap) {
            dlg.OnOK(pick);
            return true;
        }
        const std::vector<std::string> entries = dlg.PickEntries();
        if (entries.empty())
            return false;
        dlg.OnOK(entries.front());
        return true;
    }
    bool RunEditPartner(CEditPartnerDlg& dlg) override {
        dlg.m_strBegan = "1850";
        dlg.m_strEnded = "3/1870";
        return true;
    }

    std::string find;
    std::string pick;
    int added = 0;
    int messages = 0;
};

// The commands of the Person, Edit and Help menus, in an order that leaves something for the
// next one to work on; the current person is made current again before each.
const int kCommands[] = {
    cmd::FindPerson,        cmd::FindNext,        cmd::GoToPerson,   cmd::GoToLastName,
    cmd::AddAncestor,       cmd::AddDescendent,   cmd::AddPartner,   cmd::AddSibling,
    cmd::AddNewPerson,      cmd::EditPartnership, cmd::RenamePerson, cmd::RemoveAncestor,
    cmd::RemovePartnership, cmd::RemovePicture,   cmd::RemovePerson, cmd::About,
};

// Both walks from the person, which must end; returns the two generation counts.
std::pair<int, int> Walk(CKinfolioDoc& doc, const std::string& name) {
    doc.GoToPerson(name);
    int ancestors = -1, descendants = -1;
    doc.MarkRelatives(&ancestors, &descendants);
    return {ancestors, descendants};
}

// The persons a report of the relatives within any number of generations selects, in birth
// order, after the Birthdays report has laid itself out over them.
size_t SelectRelatives(CKinfolioDoc& doc, const std::string& name) {
    doc.GoToPerson(name);
    // The Birthdays report takes persons with a birth month only. (Set after GoToPerson, which
    // stores the working copy of the person current before.)
    for (auto& entry : doc.m_mapPersons)
        if (entry.value->m_born.m_nMonth == 0)
            entry.value->m_born = CGenDate("5/1900");
    CPeopleSelectDlg& criteria = doc.m_reportSetup.m_peopleDlg;
    criteria.m_bGeneticOnly = true;
    criteria.m_nAncestorLimit = CPeopleSelectDlg::kMaxGenerations;
    criteria.m_nDescendantLimit = CPeopleSelectDlg::kMaxGenerations;
    doc.m_reportSetup.m_nReportKind = kReportBirthdays;
    const int16_t savedOrder = g_nSortOrder;
    g_nSortOrder = 2;
    RecordingSurface dc;
    PrintInfo info;
    std::unique_ptr<CReport> report = CreateReport(kReportBirthdays, &doc, &dc, &info);
    report->SelectPersons();
    report->Paginate();
    if (report->GetPageCount() > 0)
        report->DrawPage(report->GetPageCount());
    g_nSortOrder = savedOrder;
    criteria.m_bGeneticOnly = false;
    return report->GetPersons().size();
}

// Everything the program does with a database that needs no window, from the person given: the
// walks, the selection, every command, the export, the file.
void RunEverything(CKinfolioDoc& doc, AnsweringHost& host, const std::string& start,
                   bool walked = false) {
    if (!walked) {
        Walk(doc, start);
        SelectRelatives(doc, start);
    }
    std::string current = start;
    for (int id : kCommands) {
        if (doc.m_current.m_strName != current)
            doc.GoToPerson(current);
        host.find = current.substr(0, 4);
        host.pick = current;
        doc.OnCommand(id);
        // A rename or a removal leaves another person current; go on from there.
        if (!doc.m_current.m_strName.empty())
            current = doc.m_current.m_strName;
    }
    Walk(doc, current);
    TempDir dir;
    // The export walks parents and partnerships into families.
    const std::string ged = dir.Path("loops.ged");
    ASSERT_TRUE(doc.OnSaveDocument(ged));
    const bool small = doc.GetPersonCount() < 1000;
    if (small) {
        CKinfolioDoc imported(host);
        ASSERT_TRUE(imported.OnOpenDocument(ged));
        EXPECT_EQ(imported.GetPersonCount(), doc.GetPersonCount());
    }
    const std::string path = dir.Path("loops.fam");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CKinfolioDoc back(host);
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.GetPersonCount(), doc.GetPersonCount());
    EXPECT_EQ(back.GetAncestorLinkCount(), doc.GetAncestorLinkCount());
}

std::string LinkName(size_t i) {
    return "Link " + std::to_string(i) + " Chain";
}

} // namespace

TEST(LoopsAndDepth, APersonWhoIsItsOwnAncestor) {
    AnsweringHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "Adam Self", {"Adam Self"});
    AddPerson(doc, "Cain Self", {"Adam Self"});
    AddPartner(doc, "Adam Self", "Adam Self");
    doc.GoToPerson("Adam Self");
    EXPECT_EQ(NamesOf(doc.m_arrChildren), (std::vector<std::string>{"Adam Self", "Cain Self"}));
    // The descendant walk meets Adam again below himself until its depth limit.
    EXPECT_EQ(Walk(doc, "Adam Self").second, 25);
    EXPECT_EQ(Walk(doc, "Cain Self").first, 1);
    EXPECT_EQ(SelectRelatives(doc, "Adam Self"), 2u);
    RunEverything(doc, host, "Adam Self");
}

TEST(LoopsAndDepth, TwoPersonsWhoAreEachOthersAncestors) {
    AnsweringHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "Ann Loop", {"Bob Loop"});
    AddPerson(doc, "Bob Loop", {"Ann Loop"});
    AddPerson(doc, "Cy Loop", {"Ann Loop", "Bob Loop"});
    AddPartner(doc, "Ann Loop", "Bob Loop");
    doc.GoToPerson("Ann Loop");
    EXPECT_EQ(doc.m_arrChildren.size(), 2u);
    EXPECT_EQ(Walk(doc, "Ann Loop").second, 25);
    const auto [up, down] = Walk(doc, "Cy Loop");
    EXPECT_GE(up, 1);
    EXPECT_EQ(down, 0);
    RunEverything(doc, host, "Ann Loop");
}

// The same line seen from both ends: a million ancestors above the last person, a million
// descendants below the first. One test, so that the line is built once.
TEST(MillionGenerations, EverythingFromBothEnds) {
    constexpr size_t kLength = 1000000;
    AnsweringHost host;
    CKinfolioDoc doc(host);
    for (size_t i = 0; i < kLength; ++i) {
        auto p = std::make_unique<CPerson>();
        p->m_strName = LinkName(i);
        p->m_born.m_nYear = static_cast<int16_t>(2000 - i % 1000);
        p->m_born.m_nMonth = static_cast<int16_t>(1 + i % 12);
        if (i + 1 < kLength)
            p->m_ancestors.push_back(LinkName(i + 1));
        const std::string key = p->m_strName;
        doc.m_mapPersons.SetAt(key, std::move(p));
    }
    AddPartner(doc, LinkName(0), LinkName(kLength - 1));

    // The walks.
    EXPECT_EQ(Walk(doc, LinkName(0)), std::make_pair(static_cast<int>(kLength - 1), 0));
    for (size_t i : {kLength - 1, kLength - 26, kLength - 27})
        ASSERT_NE(doc.LookupPerson(LinkName(i)), nullptr) << i;
    EXPECT_EQ(doc.LookupPerson(LinkName(kLength - 1))->GetGeneration(),
              -static_cast<int>(kLength - 1));
    // Below the oldest the walk stops at its depth limit.
    EXPECT_EQ(Walk(doc, LinkName(kLength - 1)), std::make_pair(0, 25));
    EXPECT_EQ(doc.LookupPerson(LinkName(kLength - 26))->GetGeneration(), 25);
    EXPECT_EQ(doc.LookupPerson(LinkName(kLength - 27))->GetTag(), 0);

    // The selection. The generation limits reach 9,999 up and down, but a mark is the
    // generation + 1000 and a person whose mark is not positive counts as unlinked: ancestors
    // from the thousandth generation up drop out. Only lines of such depth meet this.
    EXPECT_EQ(SelectRelatives(doc, LinkName(0)), 1000u);
    EXPECT_EQ(SelectRelatives(doc, LinkName(kLength - 1)), 26u);

    // Every command, and the file that cannot hold so many.
    RunEverything(doc, host, LinkName(0), true);
    EXPECT_GT(doc.GetPersonCount(), kLength - 5);
}
