// File Save asks before it replaces a file that another program changed since it was read.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

// Every test starts from a family file open in doc with one stored but unsaved change. A second
// document writes the file, so doc knows it only from reading it.
class ChangedOnDiskTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    std::string path;

    // Also called by the test that loops over cases, so it must work on a used fixture: it writes
    // the file anew, opens it again and drops the messages collected so far.
    void SetUp() override {
        CKinfolioDoc source(host);
        AddPerson(source, "Al Ray");
        source.GoToPerson("Al Ray");
        path = dir.Path("family.fam");
        ASSERT_TRUE(source.OnSaveDocument(path));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.m_current.m_strBiography = "typed since";
        // Moves the edit from the working copy into the registry, which sets the modified flag
        // checked next.
        doc.StoreCurrentPerson();
        ASSERT_TRUE(doc.IsModified());
        host.messages.clear();
    }
    std::string Question() const {
        return path + " was changed by another program since it was opened. Replace it?";
    }
};

// Moves the file's modification time, as a program writing it a moment later would.
void Touch(const std::string& path, int seconds) {
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // utimensat sets both times at once, so the access time is handed back as it was and only the
    // second entry, the modification time, moves.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

TEST_F(ChangedOnDiskTest, SaveAsksOnlyWhenTheFileChanged) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        bool asks;
    } cases[] = {
        {"nothing changed", [](const std::string&) {}, false},
        {"longer", [](const std::string& p) { std::ofstream(p, std::ios::app) << "more"; }, true},
        {"the same size, later",
         [](const std::string& p) {
             std::string bytes = ReadAll(p);
             // Flips one bit, so the content changes but the size does not, and only the time can
             // give the change away.
             bytes.back() ^= 1;
             std::ofstream(p, std::ios::binary) << bytes;
             // Comes after the write, whose temporary stream is already closed; a later write
             // would set the time again.
             Touch(p, 5);
         },
         true},
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(path);
        // Assigned, not appended: a case that asks nothing leaves its answer unused, and it must
        // not pile up for the next one.
        host.messageAnswers = {MsgResult::ok};
        EXPECT_TRUE(doc.OnFileSave()) << c.what;
        ASSERT_EQ(host.messages.size(), c.asks ? 1u : 0u) << c.what;
        if (c.asks) {
            EXPECT_EQ(host.messages[0].text, Question());
            EXPECT_EQ(host.messages[0].buttons, MsgButtons::okCancel);
        }
        EXPECT_FALSE(doc.IsModified()) << c.what;
        EXPECT_NE(ReadAll(path).find("typed since"), std::string::npos) << c.what;
    }
}

TEST_F(ChangedOnDiskTest, CancelKeepsTheOtherProgramsFileAndTheChanges) {
    std::ofstream(path, std::ios::binary) << "written by someone else";
    host.messageAnswers = {MsgResult::cancel};
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(ReadAll(path), "written by someone else");
    EXPECT_TRUE(doc.IsModified());
    // The backup may be made only after the question is answered, so a cancelled save leaves none.
    EXPECT_FALSE(std::filesystem::exists(path + ".BAK"));

    // Asked again at the next Save; once replaced, the file is the document's again.
    host.messageAnswers = {MsgResult::ok};
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(ReadAll(path + ".BAK"), "written by someone else");
    doc.m_current.m_strBiography = "and more";
    // The replacing save has noted the file's new state, so this one finds no difference and the
    // count stays at 2.
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(ChangedOnDiskTest, SavingUnderANameAsKinfolioCliDoesNeverAsks) {
    // The same kind of change makes OnFileSave ask; DoSave with a path given writes without
    // comparing.
    std::ofstream(path, std::ios::app) << "more";
    EXPECT_TRUE(doc.DoSave(path));
    EXPECT_TRUE(host.messages.empty());
}
