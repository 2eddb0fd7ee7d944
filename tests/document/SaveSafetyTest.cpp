// Saves onto what a path may name: links, special files, hard links, long names, the leftovers
// of interrupted saves, and the backup of the previous version.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/FileIo.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, host and document with one person, whose record is also the
// working copy. The host is declared before the document because the document is built on it and
// must be destroyed first.
class SaveSafetyTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc{host};

    void SetUp() override {
        // The biography goes into the stored person before GoToPerson makes that person current,
        // so the working copy in m_current starts with it too.
        AddPerson(doc, "Al Ray").m_strBiography = "first";
        doc.GoToPerson("Al Ray");
    }
    // The bytes a save of the document writes now.
    std::string Saved() {
        // The reference save goes to a subfolder that is removed again, and the messages are
        // cleared, so that neither shows up in a later Names listing or message count. It holds
        // for comparison only while the document stays unchanged.
        const std::string path = dir.Path("reference/out.fam");
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(doc.OnSaveDocument(path));
        std::string bytes = ReadAll(path);
        fs::remove_all(fs::path(path).parent_path());
        host.messages.clear();
        return bytes;
    }
    // Directory iteration has no defined order, hence the sort. Comparing the whole listing also
    // catches a temporary file left behind, which a check of the expected names alone would miss.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// lstat describes a link itself rather than its target. When it fails, the failure is recorded and
// the caller gets a zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Sets access and modification time back by the given seconds. The ASSERT leaves only this
// function, so the calling test goes on after a failure.
void SetAge(const std::string& path, time_t seconds) {
    struct timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

TEST_F(SaveSafetyTest, ThroughSymbolicLinksTheFileTheyNameIsReplaced) {
    const std::string expected = Saved();
    const std::string real = dir.Write("data/real.fam", "old");
    // 0640 differs from the usual 0644 of a new file and the 0600 of a private temporary, so a
    // save that does not carry the mode over is noticed.
    chmod(real.c_str(), 0640);
    // A chain: an absolute link to a relative one.
    ASSERT_EQ(symlink("data/real.fam", dir.Path("near.fam").c_str()), 0);
    // The relative target data/real.fam counts from the folder of near.fam, not from the current
    // folder. Resolving far.fam therefore takes two steps, each with its own base.
    ASSERT_EQ(symlink(dir.Path("near.fam").c_str(), dir.Path("far.fam").c_str()), 0);
    ASSERT_EQ(symlink("data/new.fam", dir.Path("dangling.fam").c_str()), 0);

    ASSERT_TRUE(doc.OnSaveDocument(dir.Path("far.fam")));
    EXPECT_TRUE(fs::is_symlink(dir.Path("far.fam")));
    EXPECT_TRUE(fs::is_symlink(dir.Path("near.fam")));
    EXPECT_EQ(ReadAll(real), expected);
    EXPECT_EQ(StatOf(real).st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir.path() / "data"), (std::vector<std::string>{"real.fam", "real.fam.BAK"}))
        << "the temporary file and the backup are beside the file itself";
    EXPECT_EQ(ReadAll(real + ".BAK"), "old");

    // A link to a file not made yet makes it.
    ASSERT_TRUE(doc.OnSaveDocument(dir.Path("dangling.fam")));
    EXPECT_TRUE(fs::is_symlink(dir.Path("dangling.fam")));
    EXPECT_EQ(ReadAll(dir.Path("data/new.fam")), expected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SaveSafetyTest, OwnerAndGroupAreKeptWhereTheProcessMayGiveThem) {
    // An ordinary process may not give a file to another user, so the chown below would fail
    // there.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to someone else";
    const std::string path = dir.Write("theirs.fam", "old");
    // The two ids differ from each other, so owner and group given back in the wrong order would
    // show. Neither needs to exist on the system.
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    chmod(path.c_str(), 0604);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(StatOf(path + ".BAK").st_uid, 4242u);
}

TEST_F(SaveSafetyTest, WhatIsNoRegularFileIsRefusedByName) {
    const std::string folder = dir.Path("folder.fam");
    fs::create_directories(folder);
    // Opening a pipe for writing blocks while nobody reads it. A save that opened first and looked
    // at the file type afterwards would hang here.
    const std::string pipe = dir.Path("pipe.fam");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string socketPath = dir.Path("socket.fam");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, not just as long: string::copy writes no terminating
    // zero, and the one from the zeroed struct has to remain.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // For this link the message is expected to name link.fam, the path asked for, with the kind of
    // thing it leads to.
    ASSERT_EQ(symlink(folder.c_str(), dir.Path("link.fam").c_str()), 0);

    struct Case {
        std::string path;
        const char* what;
    } cases[] = {
        {folder, "a folder"},
        {dir.Path("link.fam"), "a folder"},
        {"/dev/null", "a device, not a file"},
        {pipe, "a pipe, not a file"},
        {socketPath, "a socket, not a file"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below means exactly one message for this
        // path.
        host.messages.clear();
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.OnSaveDocument(c.path)) << c.path;
        ASSERT_EQ(host.messages.size(), 1u) << c.path;
        EXPECT_EQ(host.messages[0].text,
                  "Unable to write to " + c.path + ", it is " + c.what + ".");
        EXPECT_TRUE(doc.IsModified());
    }
    // Closing the descriptor does not remove the name that bind made, so socket.fam still belongs
    // in the final listing.
    close(sock);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"folder.fam", "link.fam", "pipe.fam", "socket.fam"}));
}

TEST_F(SaveSafetyTest, AFileWithSeveralHardLinksIsWrittenInPlace) {
    const std::string expected = Saved();
    const std::string path = dir.Write("a.fam", "old content");
    // Both names now share one inode. Renaming a new file over a.fam would detach it and leave
    // b.fam with the old content, which is why the inode number and the link count are checked
    // after the save.
    ASSERT_EQ(link(path.c_str(), dir.Path("b.fam").c_str()), 0);
    const ino_t inode = StatOf(path).st_ino;

    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ReadAll(dir.Path("b.fam")), expected) << "every name sees the new content";
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_EQ(ReadAll(path + ".BAK"), "old content");
    EXPECT_EQ(StatOf(path + ".BAK").st_nlink, 1u) << "a copy, not one more name of the file";
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.fam", "a.fam.BAK", "b.fam"}));
}

TEST_F(SaveSafetyTest, ContentInPiecesIsWrittenWholeAlsoInPlaceAndToldAsOne) {
    // A large export reaches the disk in the parts it was made in: pieces of every size, the
    // progress counted over all of them.
    const std::string big(size_t{9} << 20, 'x');
    // The total is 5 + 9437184 + 4 = 9437193 bytes. The empty piece must neither end the output
    // early nor cause a progress call that repeats the previous count.
    const std::vector<std::string> texts = {"head\n", big, "", "tail"};
    // The spans only point into the strings of texts, which must stay unchanged while the pieces
    // are in use.
    std::vector<std::span<const uint8_t>> pieces;
    for (const std::string& t : texts)
        pieces.emplace_back(reinterpret_cast<const uint8_t*>(t.data()), t.size());
    const std::string expected = "head\n" + big + "tail";
    // The second name made for the linked case is what forces writing in place, so both ways of
    // writing are held to the same expectations.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "renamed over");
        const std::string path = dir.Write(linked ? "in.ged" : "over.ged", "old content");
        if (linked)
            ASSERT_EQ(link(path.c_str(), dir.Path("in2.ged").c_str()), 0);
        std::vector<std::pair<size_t, size_t>> told;
        file_io::WriteFileAtomically(
            path, pieces, true, [&](size_t done, size_t total) { told.emplace_back(done, total); });
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both nine-megabyte strings on
        // a failure.
        EXPECT_TRUE(ReadAll(path) == expected);
        EXPECT_EQ(ReadAll(path + ".BAK"), "old content");
        ASSERT_FALSE(told.empty());
        // The last call must report everything done, and each call more than the one before, so a
        // display fed from it never stands still or goes back.
        EXPECT_EQ(told.back(), std::pair(expected.size(), expected.size()));
        for (size_t i = 1; i < told.size(); ++i)
            EXPECT_LT(told[i - 1].first, told[i].first);
    }
    EXPECT_TRUE(ReadAll(dir.Path("in2.ged")) == expected);
}

TEST_F(SaveSafetyTest, NamesAsLongAsTheFileSystemAllowsAreSaved) {
    const std::string expected = Saved();
    struct Case {
        // The limit is 255 bytes and ".BAK" takes four: 251 + 4 = 255 still fits, 252 + 4 = 256
        // does not. The save itself has to succeed either way, just without a backup.
        size_t length;
        bool backup; // a backup name would be longer than a name may be
    } cases[] = {{243, true}, {250, true}, {251, true}, {252, false}, {255, false}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.length - 4, 'n') + ".fam";
        const std::string path = dir.Write(name, "old");
        ASSERT_TRUE(doc.OnSaveDocument(path)) << c.length << ": " << host.messages.at(0).text;
        EXPECT_EQ(ReadAll(path), expected) << c.length;
        // Asking about a name beyond the limit is an error, not a plain no. The error_code
        // overload returns false for it where the other one would throw.
        std::error_code tooLong;
        EXPECT_EQ(fs::exists(path + ".BAK", tooLong), c.backup) << c.length;
        EXPECT_EQ(Names(dir.path()).size(), c.backup ? 2u : 1u) << c.length;
        // Both files go, so that the next length again counts from an empty folder.
        fs::remove(path);
        fs::remove(path + ".BAK", tooLong);
    }
}

TEST_F(SaveSafetyTest, TemporariesOfInterruptedSavesAreRemovedOnceAMinuteOld) {
    // A name matches with eight lower-case letters or digits between ".kinfolio-" and ".tmp" and
    // nothing around them; the z's show that it need not be hexadecimal. A match is removed only
    // when it is also old enough.
    struct Case {
        const char* name;
        time_t age;
        bool removed;
    } cases[] = {
        {".kinfolio-0a1b2c3d.tmp", 120, true},     {".kinfolio-zzzzzzzz.tmp", 61 + 3600, true},
        {".kinfolio-0a1b2c3e.tmp", 10, false},     // a save that may still be running
        {".kinfolio-0a1b2c3.tmp", 120, false},     // not the pattern: too short
        {".kinfolio-0A1B2C3D.tmp", 120, false},    // upper case is not ours
        {"x.kinfolio-0a1b2c3d.tmp", 120, false},   // the user's own name
        {".kinfolio-0a1b2c3d.tmp.fam", 120, false} // nor this
    };
    // Writing sets the modification time to now, so the age can only be given afterwards.
    for (const Case& c : cases)
        SetAge(dir.Write(c.name, "left over"), c.age);
    fs::create_directories(dir.path() / ".kinfolio-dddddddd.tmp");
    SetAge(dir.Path(".kinfolio-dddddddd.tmp"), 120);

    ASSERT_TRUE(doc.OnSaveDocument(dir.Path("family.fam")));
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir.Path(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.Path(".kinfolio-dddddddd.tmp"))) << "only files go";
}

TEST_F(SaveSafetyTest, TheBackupHoldsThePreviousVersionOneGenerationDeep) {
    const std::string path = dir.Write("family.fam", "version 0");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string first = ReadAll(path);
    EXPECT_EQ(ReadAll(path + ".BAK"), "version 0");

    // Edited in the working copy only. The next save takes it along, which the changed bytes below
    // confirm.
    doc.m_current.m_strBiography = "second";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ReadAll(path + ".BAK"), first) << "the first save's bytes, replaced by the second";
    EXPECT_NE(ReadAll(path), first);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"family.fam", "family.fam.BAK"}));

    // A new file has nothing to keep.
    ASSERT_TRUE(doc.OnSaveDocument(dir.Path("other.fam")));
    EXPECT_FALSE(fs::exists(dir.Path("other.fam.BAK")));
}

TEST_F(SaveSafetyTest, AFailedSaveLeavesTheFileAndItsBackupAsTheyWere) {
    const std::string path = dir.Write("family.fam", "version 0");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string saved = ReadAll(path);
    // The biography alone is five times the limit of 1000 bytes, so the new content cannot be
    // written whole.
    doc.m_current.m_strBiography = std::string(5000, 'x');

    const bool ok = UnderFileSizeLimit(1000, [&] { return doc.OnSaveDocument(path); });

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(path), saved);
    // Still version 0, not the bytes in saved: the backup may be replaced only once the new
    // content has been written completely.
    EXPECT_EQ(ReadAll(path + ".BAK"), "version 0");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"family.fam", "family.fam.BAK"}));
}

TEST_F(SaveSafetyTest, ACancelWhileTheFileIsWrittenLeavesTheFolderAsItWas) {
    const std::string path = dir.Write("family.fam", "version 1");
    dir.Write("family.fam.BAK", "version 0");
    // One byte more than kWriteProgressFrom makes the content large enough for the writing to show
    // progress, and so to be cancelled.
    doc.m_current.m_strBiography = std::string(Document::kWriteProgressFrom + 1, 'x');
    doc.SetModifiedFlag();
    // The first repaint comes as the display opens, the second after the first piece written.
    host.cancelAtRepaint = 2;

    EXPECT_FALSE(doc.OnSaveDocument(path));

    EXPECT_TRUE(doc.WasCancelled());
    // Unlike a failed save, a cancelled one shows no message; WasCancelled is how the caller tells
    // the two apart.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.progressRepaints, 2);
    EXPECT_EQ(host.progressMessages.back(), "Writing the file...");
    EXPECT_EQ(ReadAll(path), "version 1");
    EXPECT_EQ(ReadAll(path + ".BAK"), "version 0");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"family.fam", "family.fam.BAK"}));

    // Zero turns the scripted cancel off. The same document must then save normally, with the
    // cancelled state reset and the backup moved on from version 0 to version 1.
    host.cancelAtRepaint = 0;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.WasCancelled());
    EXPECT_EQ(ReadAll(path + ".BAK"), "version 1");
}
