// The children, siblings and partnerships of a person come from indexes kept between calls.
// Whatever changes the registry, an ancestor list or the partnerships, through a command or
// directly, the next call must give what reading every person and partnership would give.
#include "document/CKinfolioDoc.h"
#include "document/ChildrenIndex.h"
#include "document/DocTestHelpers.h"
#include "document/PartnerIndex.h"
#include "platform/DeferredFree.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Children: every person listing the name, once per listing; siblings: every person listing
// any of the named person's ancestors, once; both in registry order.
std::pair<Names, Names> ScanRelatives(const CKinfolioDoc& doc, const std::string& name) {
    Names children, siblings;
    const CPerson* person = doc.LookupPerson(name);
    if (!person)
        return {};
    for (const auto& e : doc.m_mapPersons) {
        bool sibling = false;
        for (const std::string& a : e.value->m_ancestors) {
            if (a == name)
                children.push_back(e.value->m_strName);
            for (const std::string& parent : person->m_ancestors)
                sibling = sibling || a == parent;
        }
        if (sibling)
            siblings.push_back(e.value->m_strName);
    }
    return {children, siblings};
}

void ExpectIndexAgreesWithScan(CKinfolioDoc& doc, const std::string& after) {
    for (const std::string& name : RegistryKeys(doc)) {
        std::vector<CPerson*> children, siblings;
        doc.FindRelatives(name, &children, &siblings);
        const auto [wantChildren, wantSiblings] = ScanRelatives(doc, name);
        EXPECT_EQ(NamesOf(children), wantChildren) << after << ": children of " << name;
        EXPECT_EQ(NamesOf(siblings), wantSiblings) << after << ": siblings of " << name;
    }
}

void Fill(CKinfolioDoc& doc) {
    AddPerson(doc, "Al Ray");
    AddPerson(doc, "Bea Ray");
    AddPerson(doc, "Cy Ray", {"Al Ray", "Bea Ray"});
    AddPerson(doc, "Di Ray", {"Bea Ray"});
    AddPerson(doc, "Ed Ray", {"Cy Ray"});
    AddPerson(doc, "Flo Ray", {"Flo Ray"}); // her own ancestor
    CPerson& twice = AddPerson(doc, "Gus Ray", {"Cy Ray"});
    twice.m_ancestors.push_back("Cy Ray"); // a damaged file may repeat a name
}

using Change = std::pair<const char*, std::function<void()>>;

// Fills the database, then makes each change with the indexes in use (the named person shown
// first) and checks every person after it; the last change empties the database and fills it
// again.
void AfterEachChange(CKinfolioDoc& doc, std::vector<Change> changes, void (*fill)(CKinfolioDoc&),
                     const char* shown, void (*check)(CKinfolioDoc&, const std::string&)) {
    changes.push_back({"the database emptied and filled again", [&doc, fill] {
                           doc.DeleteContents();
                           fill(doc);
                       }});
    fill(doc);
    for (const auto& [what, change] : changes) {
        doc.GoToPerson(shown);
        change();
        check(doc, what);
    }
}

} // namespace

namespace {

void ExpectChildrenIndexFollowsEveryChange() {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    host.dialogAnswers.push_back(DialogAnswer::TypeName("Hal Ray"));
    AfterEachChange(
        doc,
        {
            {"nothing", [] {}},
            {"a name appended",
             [&] { doc.LookupPerson("Di Ray")->m_ancestors.push_back("Al Ray"); }},
            {"a name removed", [&] { doc.LookupPerson("Cy Ray")->RemoveAncestor("Al Ray"); }},
            {"a list replaced",
             [&] {
                 doc.LookupPerson("Ed Ray")->m_ancestors = {"Di Ray", "Flo Ray"};
             }},
            {"a list emptied", [&] { doc.LookupPerson("Flo Ray")->m_ancestors.clear(); }},
            {"a person replaced under her key",
             [&] {
                 auto p = std::make_unique<CPerson>();
                 p->SetName("Bea Ray");
                 p->AddAncestor("Ed Ray");
                 doc.m_mapPersons.SetAt("Bea Ray", std::move(p));
             }},
            {"a person removed", [&] { doc.m_mapPersons.RemoveKey("Cy Ray"); }},
            {"a person added",
             [&] {
                 AddPerson(doc, "Ivy Ray", {"Di Ray", "Ed Ray"});
             }},
            {"the form's ancestors stored",
             [&] {
                 doc.GoToPerson("Al Ray");
                 doc.m_current.AddAncestor("Ivy Ray");
                 doc.GoToPerson("Di Ray");
             }},
            {"Add A Descendent",
             [&] {
                 doc.OnAddDescendent();
                 EXPECT_NE(doc.LookupPerson("Hal Ray"), nullptr);
             }},
        },
        Fill, "Di Ray", ExpectIndexAgreesWithScan);
}

} // namespace

TEST(ChildrenIndex, FollowsEveryChangeToTheRegistryAndTheLists) {
    ExpectChildrenIndexFollowsEveryChange();
    // A large registry's lists are read in parts on several threads; here even a small one's.
    ChildrenIndex::SetInPartsFrom(1);
    ExpectChildrenIndexFollowsEveryChange();
    ChildrenIndex::SetInPartsFrom(65536);
}

namespace {

Names ScanPartnerText(const CKinfolioDoc& doc, const std::string& name) {
    Names lines;
    if (!doc.LookupPerson(name))
        return lines;
    for (const auto& k : doc.m_listPartners)
        if (k->Involves(name))
            lines.push_back(k->Describe(name));
    return lines;
}

void ExpectPartnerTextAgreesWithScan(CKinfolioDoc& doc, const std::string& after) {
    for (const std::string& name : RegistryKeys(doc)) {
        Names lines;
        doc.FillPartnerText(name, lines);
        EXPECT_EQ(lines, ScanPartnerText(doc, name)) << after << ": partners of " << name;
    }
}

void FillCouples(CKinfolioDoc& doc) {
    for (const char* name : {"Al Ray", "Bea Ray", "Cy Ray", "Di Ray"})
        AddPerson(doc, name);
    AddPartner(doc, "Al Ray", "Bea Ray", "1900");
    AddPartner(doc, "Cy Ray", "Al Ray");
    AddPartner(doc, "Di Ray", "Di Ray"); // a damaged file may pair a person with herself
    AddPartner(doc, "Bea Ray", "Gone Ray");
}

void ExpectPartnerIndexFollowsEveryChange() {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    AfterEachChange(
        doc,
        {
            {"nothing", [] {}},
            {"a partnership added", [&] { AddPartner(doc, "Di Ray", "Cy Ray"); }},
            {"a partnership removed", [&] { doc.m_listPartners.pop_front(); }},
            {"one added and one removed",
             [&] {
                 AddPartner(doc, "Al Ray", "Di Ray");
                 doc.m_listPartners.erase(std::next(doc.m_listPartners.begin()));
             }},
            {"a partner renamed",
             [&] { doc.m_listPartners.front()->RenamePartner("Cy Ray", "Bea Ray"); }},
            {"a partner set", [&] { doc.m_listPartners.back()->SetPartner2("Cy Ray"); }},
            {"a partnership replaced",
             [&] {
                 doc.m_listPartners.front() =
                     std::make_unique<CPartner>("Cy Ray", "Di Ray", "", "");
             }},
            {"only a date changed", [&] { doc.m_listPartners.front()->SetBeganText("1950"); }},
            {"Rename This Person",
             [&] {
                 doc.GoToPerson("Cy Ray");
                 host.dialogAnswers.push_back(DialogAnswer::TypeName("Cyril Ray"));
                 doc.OnRenamePerson();
                 EXPECT_NE(doc.LookupPerson("Cyril Ray"), nullptr);
             }},
            {"Remove This Person",
             [&] {
                 doc.GoToPerson("Di Ray");
                 host.messageAnswers.push_back(MsgResult::ok);
                 doc.OnRemovePerson();
                 EXPECT_EQ(doc.LookupPerson("Di Ray"), nullptr);
             }},
        },
        FillCouples, "Al Ray", ExpectPartnerTextAgreesWithScan);
}

} // namespace

TEST(PartnerIndex, FollowsEveryChangeToThePartnerships) {
    ExpectPartnerIndexFollowsEveryChange();
    // A long list's names are hashed in runs on several threads; here even a short one's.
    PartnerIndex::SetInRunsFrom(1);
    ExpectPartnerIndexFollowsEveryChange();
    PartnerIndex::SetInRunsFrom(65536);
}

// Moving between persons changes only the working copy, which no index knows: the indexes
// must still hold afterwards, or every move would rebuild them.
TEST(ChildrenIndex, MovingBetweenPersonsChangesNoCountedList) {
    // The count is the whole program's: a large database of an earlier test still being freed
    // on the freeing thread would change it meanwhile.
    DeferredFree::Wait();
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    Fill(doc);
    doc.GoToPerson("Cy Ray");
    const uint64_t before = AncestorList::Revision();
    for (const char* name : {"Gus Ray", "Al Ray", "Ed Ray", "Cy Ray"})
        doc.GoToPerson(name);
    EXPECT_EQ(AncestorList::Revision(), before);
    ExpectIndexAgreesWithScan(doc, "moving");
}
