// Ancestor lists far longer than two, as damaged or hostile files give them: they are read and
// searched with sets, and must come out as reading and searching them name by name would.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Siblings and children as written: every person's every name against the person's parents.
void LiteralRelatives(const CKinfolioDoc& doc, const std::string& name,
                      std::vector<std::string>& children, std::vector<std::string>& siblings) {
    const std::vector<std::string>& parents = doc.LookupPerson(name)->m_ancestors;
    for (const auto& e : doc.m_mapPersons) {
        bool sibling = false;
        for (const std::string& a : e.value->m_ancestors) {
            if (a == name)
                children.push_back(e.value->m_strName);
            if (std::find(parents.begin(), parents.end(), a) != parents.end())
                sibling = true;
        }
        if (sibling)
            siblings.push_back(e.value->m_strName);
    }
}

} // namespace

TEST(LongAncestorLists, TheOldTextFormatDropsRepeatsAsAddAncestorWould) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    std::string file = "===== Lineagebook Version 1.000 =====\r\n1\r\nMany Parents\r\n\r\n\r\n"
                       "\r\n\r\n";
    std::vector<std::string> lines;
    for (int i = 0; i < 90; ++i)
        lines.push_back("Parent" + std::to_string(i * 7 % 40));
    // The count claims more lines than follow: the rest read as empty lines, which count as
    // one more name, "".
    file += "200\r\n";
    for (const std::string& l : lines)
        file += l + "\r\n";
    std::vector<std::string> expected;
    for (const std::string& l : lines)
        if (std::find(expected.begin(), expected.end(), l) == expected.end())
            expected.push_back(l);
    expected.push_back("");

    ASSERT_TRUE(doc.OnOpenDocument(dir.Write("many.fam", file)));
    ASSERT_NE(doc.LookupPerson("Many Parents"), nullptr);
    EXPECT_EQ(doc.LookupPerson("Many Parents")->m_ancestors, expected);
}

TEST(LongAncestorLists, SiblingsOfAPersonWithManyParents) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    CPerson& hub = AddPerson(doc, "Hub Person");
    for (int i = 0; i < 30; ++i)
        hub.m_ancestors.push_back("Parent" + std::to_string(i));
    for (int i = 0; i < 60; ++i)
        AddPerson(doc, "Other" + std::to_string(i) + " X",
                  {i % 3 == 0   ? "Parent29"
                   : i % 3 == 1 ? "Stranger"
                                : "Hub Person"});
    AddPerson(doc, "Twin Person", {"Stranger", "Parent0"});
    std::vector<std::string> children, siblings;
    LiteralRelatives(doc, "Hub Person", children, siblings);
    ASSERT_EQ(siblings.size(), 22u) << "20 share Parent29, the twin Parent0, and the hub itself";

    doc.GoToPerson("Hub Person");
    EXPECT_EQ(NamesOf(doc.m_arrChildren), children);
    EXPECT_EQ(NamesOf(doc.m_arrSiblings), siblings);
}
