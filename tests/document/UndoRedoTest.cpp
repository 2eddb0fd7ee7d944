// Undo and Redo: every command taken back gives the database exactly as it was before it, and
// taken again exactly as the command left it.

#include "document/CommandFixture.h"
#include "records/CGenDate.h"

#include <functional>

namespace {

// The working copy shows its stored person, and the lists are the person's.
void ExpectShownAsStored(CKinfolioDoc& doc) {
    const std::string name = doc.m_current.m_strName;
    if (const CPerson* stored = doc.LookupPerson(name)) {
        EXPECT_FALSE(stored->Differs(doc.m_current)) << name;
    }
    std::vector<CPerson*> children;
    doc.FindRelatives(name, &children, nullptr);
    EXPECT_EQ(NamesOf(doc.m_arrChildren), NamesOf(children));
    std::vector<std::string> lines;
    doc.FillPartnerText(name, lines);
    EXPECT_EQ(doc.m_arrPartnerText, lines);
}

// Bucket 12 holds John Smith and, inserted after him, Kate Smith: John walks after Kate, and a
// John put back as the newest of his bucket would walk before her. John has three partnerships
// in a list of four.
class UndoTest : public CommandTest {
protected:
    void Family() {
        CPerson& john = AddPerson(doc, "John Smith", {"Peter Smith", "Kate Smith"});
        john.m_born.Parse("1890");
        john.m_strBiography = "Farmer";
        john.m_strPicture = "john.bmp";
        AddPerson(doc, "Kate Smith");
        AddPerson(doc, "Peter Smith");
        AddPerson(doc, "Mary Jones").m_nSex = CPerson::kFemale;
        AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
        AddPerson(doc, "Bob Smith", {"Mary Jones", "John Smith"});
        AddPerson(doc, "Jane Doe");
        AddPerson(doc, "Tom Brown");
        AddPartner(doc, "Peter Smith", "Kate Smith", "1860");
        AddPartner(doc, "John Smith", "Mary Jones", "6/1/1920");
        AddPartner(doc, "Tom Brown", "Jane Doe");
        AddPartner(doc, "Jane Doe", "John Smith", "1930", "1940");
    }
};

struct CommandCase {
    const char* undoName;
    const char* current;
    int command;
    std::vector<DialogAnswer> dialogs;
    std::vector<MsgResult> messages = {};
    // What the form commits into the working copy before the command.
    std::function<void(CPerson&)> edit = nullptr;
    // The command changes only the working copy; the database has it at the next store.
    bool storedLater = false;
    // Redo shows this person rather than the one the command left current.
    const char* redoShows = nullptr;
};

const std::string kPicture = KINFOLIO_TEST_DATA "/one-pixel.bmp";

std::vector<CommandCase> Commands() {
    using A = DialogAnswer;
    return {
        {"Add New Person", "John Smith", cmd::AddNewPerson, {A::TypeName("Sue Smith")}},
        {"Add Ancestor", "Mary Jones", cmd::AddAncestor, {A::TypeName("Max Smith")}},
        {"Add Ancestor",
         "Mary Jones",
         cmd::AddAncestor,
         {A::TypeName("Tom Brown")},
         {MsgResult::ok}},
        {"Add Descendent", "John Smith", cmd::AddDescendent, {A::TypeName("Ned Smith")}},
        {"Add Partner",
         "John Smith",
         cmd::AddPartner,
         {A::TypeName("Rose Smith"), A::EditPartner("1950", "")}},
        // The person made for the partnership stays when the partnership is cancelled.
        {"Add Partner",
         "John Smith",
         cmd::AddPartner,
         {A::TypeName("Paul Smith"), A::Cancel(DialogKind::editPartner)}},
        {"Add New Picture",
         "John Smith",
         cmd::AddNewPicture,
         {A::FileOpen(kPicture)},
         {},
         nullptr,
         true},
        {"Add Sibling", "Ann Smith", cmd::AddSibling, {A::TypeName("Eve Smith")}},
        {"Rename This Person", "John Smith", cmd::RenamePerson, {A::TypeName("Jack Smith")}},
        {"Edit A Partnership",
         "John Smith",
         cmd::EditPartnership,
         {A::TypeName("Mary Jones"), A::EditPartner("1921", "1960")}},
        {"Remove An Ancestor", "John Smith", cmd::RemoveAncestor, {A::PickName("Kate Smith")}},
        {"Remove A Partnership",
         "John Smith",
         cmd::RemovePartnership,
         {A::TypeName("Jane Doe")},
         {MsgResult::ok}},
        {"Remove This Person", "John Smith", cmd::RemovePerson, {}, {MsgResult::ok}},
        {"Remove The Picture",
         "John Smith",
         cmd::RemovePicture,
         {},
         {MsgResult::ok},
         nullptr,
         true},
        // The form's dates are read in the old order before the switch and stored.
        {"Alt. date order (dd/mm/yyyy)",
         "John Smith",
         cmd::AltDateOrder,
         {},
         {},
         [](CPerson& p) { p.SetBornText("3/12/1850"); }},
        // Edits of the form stored on the way to another person: a step of their own, named
        // after the person they belong to, whom Undo and Redo show.
        {"Changes To John Smith",
         "John Smith",
         cmd::GoToPerson,
         {A::Pick("Mary Jones")},
         {},
         [](CPerson& p) {
             p.m_strBiography = "Moved away";
             p.m_nSex = CPerson::kFemale;
         },
         false,
         "John Smith"},
        // The same edits taken into the step of the command that stores them.
        {"Add Ancestor",
         "Mary Jones",
         cmd::AddAncestor,
         {A::TypeName("Max Smith")},
         {},
         [](CPerson& p) { p.m_strBiography = "Moved away"; }},
        {"Remove This Person",
         "John Smith",
         cmd::RemovePerson,
         {},
         {MsgResult::ok},
         [](CPerson& p) { p.m_strBiography = "Moved away"; }},
    };
}

} // namespace

TEST_F(UndoTest, EveryCommandTakenBackAndAgain) {
    const bool dateOrder = g_bAltDateOrder;
    for (const CommandCase& c : Commands()) {
        SCOPED_TRACE(c.undoName);
        g_bAltDateOrder = false;
        doc.OnNewDocument();
        Family();
        Start(c.current);
        const std::string before = DatabaseDump(doc);
        if (c.edit)
            c.edit(doc.m_current);
        host.dialogAnswers.assign(c.dialogs.begin(), c.dialogs.end());
        host.messageAnswers.assign(c.messages.begin(), c.messages.end());
        EXPECT_TRUE(doc.OnCommand(c.command));
        EXPECT_TRUE(host.dialogAnswers.empty() && host.messageAnswers.empty());
        ASSERT_TRUE(doc.CanUndo());
        EXPECT_EQ(doc.UndoName(), c.undoName);
        if (c.storedLater)
            doc.StoreCurrentPerson();
        std::string after = DatabaseDump(doc);
        ASSERT_NE(after, before);
        if (c.redoShows) {
            const std::string shown = "current: " + doc.m_current.m_strName;
            after.replace(after.find(shown), shown.size(), std::string("current: ") + c.redoShows);
        }
        EXPECT_FALSE(doc.CanRedo());

        doc.Undo();
        EXPECT_EQ(DatabaseDump(doc), before);
        ExpectShownAsStored(doc);
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_EQ(doc.RedoName(), c.undoName);

        doc.Redo();
        EXPECT_EQ(DatabaseDump(doc), after);
        ExpectShownAsStored(doc);
        EXPECT_EQ(doc.UndoName(), c.undoName);
        EXPECT_FALSE(doc.CanRedo());

        doc.Undo();
        EXPECT_EQ(DatabaseDump(doc), before) << "the second time as the first";
    }
    g_bAltDateOrder = dateOrder;
}

TEST_F(UndoTest, ASessionTakenBackStepByStepAndAgain) {
    // Later steps stand on what earlier ones left: keys taken out and put back in the same
    // buckets, partnerships removed around ones added. Moving between persons is no step, so
    // each step is compared with the database just before it.
    Family();
    Start("John Smith");
    std::vector<std::pair<std::string, std::string>> steps; // before, after
    auto step = [&](int id, std::initializer_list<DialogAnswer> dialogs,
                    std::initializer_list<MsgResult> messages = {}) {
        const std::string before = DatabaseDump(doc);
        Run(id, dialogs, messages);
        steps.emplace_back(before, DatabaseDump(doc));
    };
    using A = DialogAnswer;
    step(cmd::AddPartner, {A::TypeName("Rose Smith"), A::EditPartner("1950", "")});
    step(cmd::AddDescendent, {A::TypeName("Ned Smith")});
    step(cmd::RenamePerson, {A::TypeName("Jack Smith")});
    step(cmd::RemovePartnership, {A::TypeName("Jane Doe")}, {MsgResult::ok});
    Run(cmd::GoToPerson, {A::Pick("Kate Smith")});
    step(cmd::RemovePerson, {}, {MsgResult::ok});
    Run(cmd::GoToPerson, {A::Pick("Jack Smith")});
    step(cmd::RemovePerson, {}, {MsgResult::ok});
    step(cmd::AddNewPerson, {A::TypeName("Jack Smith")});
    step(cmd::AddAncestor, {A::TypeName("Kate Smith")});
    ASSERT_EQ(doc.History().size(), steps.size());

    for (size_t i = steps.size(); i-- > 0;) {
        doc.Undo();
        ASSERT_EQ(DatabaseDump(doc), steps[i].first) << "after taking back step " << i;
        ExpectShownAsStored(doc);
    }
    EXPECT_FALSE(doc.CanUndo());
    for (size_t i = 0; i < steps.size(); ++i) {
        doc.Redo();
        ASSERT_EQ(DatabaseDump(doc), steps[i].second) << "after taking again step " << i;
        ExpectShownAsStored(doc);
    }
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(UndoTest, TheModifiedFlagFollowsTheSavedState) {
    TempDir dir;
    Family();
    Start("John Smith");
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("Ned Smith")});
    ASSERT_TRUE(doc.DoSave(dir.Path("family.fam")));
    Run(cmd::RemovePerson, {}, {MsgResult::ok});
    EXPECT_TRUE(doc.IsModified());

    doc.Undo();
    EXPECT_FALSE(doc.IsModified()) << "as saved";
    doc.Undo();
    EXPECT_TRUE(doc.IsModified()) << "before the save";
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());

    // A new step taken where the saved state was taken back leaves no way back to it.
    doc.Undo();
    doc.Undo();
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName("Sue Smith")});
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified()) << "the saved database had Ned Smith, this one has not";
    EXPECT_EQ(doc.LookupPerson("Ned Smith"), nullptr);
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(UndoTest, EditsNotYetStoredComeFirst) {
    Family();
    Start("John Smith");
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("Ned Smith")});
    doc.Undo();
    ASSERT_TRUE(doc.CanRedo());

    // Typed after the Undo: the edits are what Undo now takes back, and with them waiting
    // there is nothing to redo; storing them ends the way forward.
    doc.m_current.m_strBiography = "typed";
    EXPECT_EQ(doc.UndoName(), "Changes To John Smith");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.RedoName(), "");
    doc.Undo();
    EXPECT_EQ(Stored("John Smith").m_strBiography, "Farmer");
    EXPECT_EQ(doc.m_current.m_strBiography, "Farmer");
    EXPECT_EQ(doc.RedoName(), "Changes To John Smith");
    EXPECT_FALSE(doc.CanUndo()) << "the descendent's step went with the new one";
    doc.Redo();
    EXPECT_EQ(Stored("John Smith").m_strBiography, "typed");

    // A picture waits in the working copy under the command's name.
    Run(cmd::AddNewPicture, {DialogAnswer::FileOpen(kPicture)});
    EXPECT_EQ(doc.UndoName(), "Add New Picture");
    doc.Undo();
    EXPECT_EQ(doc.m_current.m_strPicture, "john.bmp");
    EXPECT_EQ(doc.RedoName(), "Add New Picture");
}

TEST_F(UndoTest, ACommandThatChangesNothingIsNoStep) {
    Family();
    Start("John Smith");
    Run(cmd::AddDescendent, {DialogAnswer::Cancel(DialogKind::enterName)});
    Run(cmd::RenamePerson, {DialogAnswer::TypeName("Kate Smith")});
    Run(cmd::RemovePerson, {}, {MsgResult::cancel});
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName("Mary Jones")}, {MsgResult::ok});
    Run(cmd::FindPerson, {DialogAnswer::Find("smith")});
    // Confirmed as they were: the partnership's dates and a child who lists the parent.
    doc.GoToPerson("John Smith");
    Run(cmd::EditPartnership,
        {DialogAnswer::TypeName("Mary Jones"), DialogAnswer::EditPartner("6/1/1920", "")});
    Run(cmd::AddDescendent, {DialogAnswer::PickName("Ann Smith")});
    doc.SetModifiedFlag(false); // both commands mark the database all the same
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.History().size(), 0u);
    EXPECT_EQ(doc.UndoName(), "");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(UndoTest, ANewDatabaseHasNoSteps) {
    TempDir dir;
    const std::string ged = dir.Write("family.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Smith/\n"
                                                    "0 TRLR\n");
    const std::string fam = dir.Path("family.fam");
    Family();
    Start("John Smith");
    ASSERT_TRUE(doc.DoSave(fam));
    for (const std::function<bool()>& replace : std::vector<std::function<bool()>>{
             [&] { return doc.OnNewDocument(); }, [&] { return doc.OnOpenDocument(fam); },
             [&] { return doc.OnOpenDocument(ged); },
             [&] { return !doc.OnOpenDocument(dir.Path("missing.fam")); }}) {
        if (!doc.LookupPerson("John Smith")) {
            ASSERT_TRUE(doc.OnOpenDocument(fam));
            doc.GoToPerson("John Smith");
        }
        Run(cmd::RemovePerson, {}, {MsgResult::ok});
        doc.Undo();
        ASSERT_TRUE(doc.CanRedo());
        Run(cmd::AddNewPerson, {DialogAnswer::TypeName("Sue Smith")});
        ASSERT_TRUE(doc.CanUndo());
        host.messageAnswers.push_back(MsgResult::ok); // the missing file's message
        EXPECT_TRUE(replace());
        host.messageAnswers.clear();
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_FALSE(doc.CanRedo());
        EXPECT_FALSE(doc.IsModified());
        doc.Undo();
        doc.Redo();
        EXPECT_FALSE(doc.IsModified());
    }
}
