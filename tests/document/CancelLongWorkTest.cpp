// Cancel in the progress display of an open or a save: the database, its name, its flag, the
// undo history and the files on disk are as they were before the command began, and nothing is
// said. Each case is cancelled at the first repaint of its progress display and at the last one
// a whole run gives.

#include "document/CommandFixture.h"
#include "gedcom/GedcomImporter.h"

#include <filesystem>

namespace {

const std::string kOldFile = KINFOLIO_TEST_DATA "/old-text-1000.fam";

// Large enough for the database file to show its progress.
constexpr int kManyPersons = 20000;

void FillMany(CKinfolioDoc& doc) {
    for (int i = 0; i < kManyPersons; ++i) {
        CPerson& p = AddPerson(doc, "Person " + std::to_string(i) + " Many");
        if (i > 0)
            p.AddAncestor("Person " + std::to_string(i / 2) + " Many");
    }
    AddPartner(doc, "Person 1 Many", "Person 2 Many");
}

std::string ManyFam(const TempDir& dir) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    FillMany(doc);
    doc.GoToPerson("Person 7 Many");
    const std::string path = dir.Path("many-source.fam");
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return ReadAll(path);
}

// Some kilobytes, so that the display, which counts kilobytes, runs from its start to its end.
std::string FamilyGedcom() {
    std::string text = "0 HEAD\n1 CHAR ASCII\n"
                       "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 FAMS @F1@\n"
                       "0 @I2@ INDI\n1 NAME Ben /Lee/\n1 FAMS @F1@\n"
                       "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 FAMC @F1@\n";
    for (int i = 4; i < 400; ++i)
        text +=
            "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person" + std::to_string(i) + " /Lee/\n";
    return text + "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n0 TRLR\n";
}

class CancelTest : public CommandTest {
protected:
    // A database with a step to take back, modified, under a name of its own.
    void OldDatabase() {
        AddPerson(doc, "John Smith", {"Peter Smith"});
        AddPerson(doc, "Peter Smith");
        AddPerson(doc, "Kate Smith", {"Peter Smith"});
        AddPartner(doc, "John Smith", "Jane Doe");
        AddPerson(doc, "Jane Doe");
        doc.SetPathName(oldPath, false);
        Start("Kate Smith");
        beforeStep = DatabaseDump(doc);
        Run(cmd::RemovePerson, {}, {MsgResult::ok});
        ASSERT_EQ(doc.UndoName(), "Remove This Person");
        shownLines = doc.m_arrPartnerText;
        host.messages.clear();
        host.progressRepaints = 0;
    }

    // Whatever the operation, everything is as OldDatabase left it, and the step still goes back.
    void ExpectOldDatabase(const std::string& before) {
        EXPECT_TRUE(doc.WasCancelled());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(DatabaseDump(doc), before);
        EXPECT_EQ(doc.GetPathName(), oldPath);
        EXPECT_EQ(doc.GetTitle(), "OLD.FAM");
        EXPECT_EQ(doc.GetFormatRead(), CKinfolioDoc::FileFormat::none);
        EXPECT_EQ(doc.m_arrPartnerText, shownLines);
        EXPECT_EQ(doc.UndoName(), "Remove This Person");
        doc.Undo();
        EXPECT_EQ(DatabaseDump(doc), beforeStep);
    }

    // Cancel pressed at the first repaint, and at the repaint at the display's end, when all
    // the work is done but what comes after the last record.
    struct When {
        const char* what;
        int repaint;
        bool atEnd;
    };
    static constexpr When kWhen[] = {{"at the first repaint", 1, false},
                                     {"at the display's end", 0, true}};
    void CancelAt(const When& when) {
        host.progressRepaints = 0;
        host.cancelAtRepaint = when.repaint;
        host.cancelAtEnd = when.atEnd;
    }
    void ExpectCancelledWhere(const When& when) {
        if (when.atEnd)
            EXPECT_GT(host.progressRepaints, 1) << "the work went on past its start";
        else
            EXPECT_EQ(host.progressRepaints, 1);
    }

    TempDir dir;
    std::string oldPath = dir.Path("OLD.FAM");
    std::string beforeStep;
    std::vector<std::string> shownLines;
};

TEST_F(CancelTest, AnOpenCancelledGivesBackTheDatabaseThatWasOpen) {
    const struct {
        const char* what;
        std::string file;
        bool inPieces = false; // read on several threads, a few records a piece
    } cases[] = {
        {"GEDCOM", dir.Write("family.ged", FamilyGedcom())},
        {"GEDCOM read in pieces", dir.Write("family.ged", FamilyGedcom()), true},
        {"text database", dir.Write("SMITH.OLD", ReadAll(kOldFile))},
        {"database file", dir.Write("many.fam", ManyFam(dir))},
    };
    OldDatabase();
    const std::string before = DatabaseDump(doc);
    for (const auto& c : cases) {
        for (const When& when : kWhen) {
            SCOPED_TRACE(std::string(c.what) + ", cancelled " + when.what);
            CancelAt(when);
            if (c.inPieces)
                GedcomImporter::SetParallelFrom(1, 100, 1);
            EXPECT_FALSE(doc.OnOpenDocument(c.file));
            GedcomImporter::SetParallelFrom(0, 0);
            ExpectCancelledWhere(when);
            ExpectOldDatabase(before);
            Run(cmd::RemovePerson, {}, {MsgResult::ok}); // the step again, for the next case
            host.messages.clear();
        }
    }
}

TEST_F(CancelTest, ASaveCancelledLeavesTheFilesOnDiskAsTheyWere) {
    // Over a file with a backup beside it, as a second save finds them; and as GEDCOM under a
    // new name, where no file may appear.
    const std::string fam = dir.Write("OLD.FAM", "the file as it was");
    const std::string bak = dir.Write("OLD.FAM.BAK", "the backup as it was");
    const std::string ged = dir.Path("new.ged");
    OldDatabase();
    FillMany(doc);
    const std::string before = DatabaseDump(doc);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {{"database file", fam}, {"GEDCOM", ged}};
    for (const auto& c : cases) {
        for (const When& when : kWhen) {
            SCOPED_TRACE(std::string(c.what) + ", cancelled " + when.what);
            CancelAt(when);
            EXPECT_FALSE(doc.DoSave(c.path));
            ExpectCancelledWhere(when);
            EXPECT_TRUE(doc.WasCancelled());
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(DatabaseDump(doc), before);
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(doc.GetPathName(), oldPath);
            EXPECT_EQ(ReadAll(fam), "the file as it was");
            EXPECT_EQ(ReadAll(bak), "the backup as it was");
            EXPECT_FALSE(std::filesystem::exists(ged));
            EXPECT_EQ(doc.UndoName(), "Remove This Person") << "the history as it was";
        }
    }
    // Not cancelled, the same save goes through.
    CancelAt({"never", 0, false});
    EXPECT_TRUE(doc.DoSave(fam));
    EXPECT_FALSE(doc.WasCancelled());
    EXPECT_EQ(ReadAll(bak), "the file as it was");
}

} // namespace
