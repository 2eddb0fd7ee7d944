// A session of edits made only through the commands, saved and opened again.

#include "document/CommandFixture.h"

#include <algorithm>

namespace {

// The whole database as text: persons by name with their ancestors and birth year, then the
// partnerships in list order.
std::string Dump(const CKinfolioDoc& doc) {
    // The map is walked in its own order, so the lines are collected and sorted to make the text
    // comparable. Ancestors and partnerships keep their stored order, so a change there still
    // shows.
    Names persons;
    for (const auto& e : doc.m_mapPersons) {
        std::string line = e.key() + " <";
        for (const std::string& a : e.value->m_ancestors)
            line += " " + a;
        // A person with no ancestors and no birth date gives "Kate Smith < > " with a space at the
        // end, which the expected text has to repeat.
        line += " > " + e.value->GetBornText();
        persons.push_back(line);
    }
    std::sort(persons.begin(), persons.end());
    std::string out;
    for (const std::string& p : persons)
        out += p + "\n";
    for (const auto& k : doc.m_listPartners)
        out += k->GetPartner1() + " & " + k->GetPartner2() + ": " + k->GetBeganText() + " to " +
               k->GetEndedText() + "\n";
    return out;
}

} // namespace

TEST_F(CommandTest, ASessionOfEditsIsSavedAndOpenedAgain) {
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName("john smith")});
    Run(cmd::AddAncestor, {DialogAnswer::TypeName("Peter Smith")});
    Run(cmd::AddAncestor, {DialogAnswer::TypeName("Kate Smith")});
    Run(cmd::AddPartner,
        {DialogAnswer::TypeName("mary jones"), DialogAnswer::EditPartner("6/1/1920", "")});
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("Ann Smith")});
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("Bob Smith")});
    Run(cmd::AddSibling, {DialogAnswer::TypeName("Eve Smith")}); // now current
    // This changes only the working copy. The next command moves to another person and must store
    // the copy first, or 1899 would be missing below.
    doc.m_current.SetBornText("1899");                           // as the form commits it
    Run(cmd::GoToPerson, {DialogAnswer::Pick("John Smith")});
    Run(cmd::RenamePerson, {DialogAnswer::TypeName("Jack Smith")});
    // Only Jack loses Kate here. Eve got both ancestors when she was added as a sibling and keeps
    // them.
    Run(cmd::RemoveAncestor, {DialogAnswer::PickName("Kate Smith")});
    Run(cmd::EditPartnership, {DialogAnswer::EditPartner("1921", "1960")});
    Run(cmd::AddPartner, {DialogAnswer::TypeName("Beth Cole"), DialogAnswer::EditPartner("", "")});
    // The list entry is built as name, ": ", began, " to ", ended. With both dates empty that
    // leaves two spaces after the colon and one at the end.
    Run(cmd::RemovePartnership, {DialogAnswer::PickName("Beth Cole:  to ")}, {MsgResult::ok});
    Run(cmd::GoToPerson, {DialogAnswer::Pick("Bob Smith")});
    Run(cmd::RemovePerson, {}, {MsgResult::ok});

    // Bob is gone, while Beth stays a person although her partnership was removed. The rename has
    // reached Ann's ancestors and the partnership too.
    const std::string expected = "Ann Smith < Mary Jones Jack Smith > \n"
                                 "Beth Cole < > \n"
                                 "Eve Smith < Peter Smith Kate Smith > 1899\n"
                                 "Jack Smith < Peter Smith > \n"
                                 "Kate Smith < > \n"
                                 "Mary Jones < > \n"
                                 "Peter Smith < > \n"
                                 "Jack Smith & Mary Jones: 1921 to 1960\n";
    EXPECT_EQ(Dump(doc), expected);

    TempDir dir;
    const std::string path = dir.Path("session.fam");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // A host of its own, so that the message check below sees only what opening the file showed.
    ScriptedUiHost otherHost;
    CKinfolioDoc other(otherHost);
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(Dump(other), expected);
    EXPECT_TRUE(otherHost.messages.empty());
}
