/*
 * Makes opening and saving fail for real, through missing folders, permissions, folders given as
 * files and a size limit, then checks what the user is told and what the document holds. The
 * fixture joins a scripted host to one document. A failure test provokes the error, reads the
 * single recorded message and asserts the state left behind: nothing after a failed open, both
 * people and the modified flag after a failed save. One test covers a save that succeeds. The last
 * needs no fixture and hands exceptions directly to the function that words the messages.
 */
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds a file's immutable flag for the length of a scope. The destructor must clear it, because
// an immutable file cannot be deleted. As a local of the test body it goes before the fixture's
// directory member does.
struct ImmutableFile {
    ImmutableFile(const std::string& path, bool wanted) : path(path) {
        // active stays false both when the flag is not wanted and when setting it failed, so the
        // destructor undoes only a change that was really made.
        if (wanted)
            active = Set(true);
    }
    ~ImmutableFile() {
        if (active)
            Set(false);
    }
    // A read-only descriptor is enough for the flag requests, and the only kind that works here:
    // an immutable file cannot be opened for writing, so clearing the flag would fail.
    bool Set(bool on) {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // The new flags are written only if the old ones were read. After a failed read, flags
        // would start from 0 and the write would drop the file's other attributes.
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }
    std::string path;
    bool active = false;
};

class FailureTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc{host};

    // Leaves two people, 'Bo Ray' current and the modified flag set, so that a later check for an
    // empty or a kept document has something to tell apart. The 5000-character biography makes the
    // saved file exceed the 1000-byte limit used below.
    void Fill() {
        AddPerson(doc, "Al Ray").m_strBiography = std::string(5000, 'x');
        AddPerson(doc, "Bo Ray", {"Al Ray"});
        doc.GoToPerson("Bo Ray");
        doc.SetModifiedFlag();
    }
    // Returns the text of the one message expected. With none recorded it returns an empty string,
    // because EXPECT_EQ does not stop the test and indexing an empty list would be undefined.
    std::string OnlyMessage() {
        EXPECT_EQ(host.messages.size(), 1u);
        if (host.messages.empty())
            return "";
        EXPECT_EQ(host.messages[0].icon, MsgIcon::exclamation);
        return host.messages[0].text;
    }
    // A failed open does not bring the former document back: after Fill the count must drop from 2
    // to 0, and the modified flag must be cleared too.
    void ExpectEmptyAfterFailedOpen() {
        EXPECT_EQ(doc.GetPersonCount(), 0u);
        EXPECT_TRUE(doc.m_current.m_strName.empty());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(doc.GetPathName().empty());
    }
    // The count of 2 is what Fill added, so a test must call Fill before this check.
    void ExpectKeptAfterFailedSave() {
        EXPECT_EQ(doc.GetPersonCount(), 2u);
        EXPECT_TRUE(doc.IsModified());
    }
};

} // namespace

TEST_F(FailureTest, OpeningAMissingFile) {
    Fill();
    const std::string path = dir.Path("nowhere/SMITH.FAM");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(OnlyMessage(), path + "\nCannot find this file.\nPlease verify that the correct path "
                                    "and file name are given.");
    ExpectEmptyAfterFailedOpen();
}

TEST_F(FailureTest, OpeningAFileWithoutPermission) {
    // Permission bits do not stop the superuser from reading, so the open would not fail as the
    // test needs.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may read every file";
    const std::string path = dir.Write("locked.fam", "x");
    // Mode 0 takes read permission from the owner as well, which is the user running the test.
    chmod(path.c_str(), 0);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(OnlyMessage(),
              "Unable to read from " + path + ", you have no permission to read it.");
    ExpectEmptyAfterFailedOpen();
}

TEST_F(FailureTest, OpeningAFolder) {
    EXPECT_FALSE(doc.OnOpenDocument(dir.path().string()));
    EXPECT_EQ(OnlyMessage(), "Unable to read from " + dir.path().string() + ", it is a folder.");
    ExpectEmptyAfterFailedOpen();
}

TEST_F(FailureTest, SavingIntoAMissingFolder) {
    Fill();
    const std::string path = dir.Path("nowhere/SMITH.FAM");
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(OnlyMessage(), path + "\nCannot find this file.\nPlease verify that the correct path "
                                    "and file name are given.");
    ExpectKeptAfterFailedSave();
}

TEST_F(FailureTest, SavingWhereWritingIsNotAllowed) {
    Fill();
    // Nobody, the superuser included, creates files at the top of the kernel's object tree.
    const std::string path = "/sys/kinfolio-test.fam";
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(OnlyMessage(),
              "Unable to write to " + path + ", it is read-only or opened by someone else.");
    ExpectKeptAfterFailedSave();
}

TEST_F(FailureTest, SavingOverAReadOnlyFileKeepsIt) {
    Fill();
    const std::string path = dir.Write("kept.fam", "old");
    chmod(path.c_str(), 0444);
    // The superuser writes even read-only files; an immutable file stops it too.
    ImmutableFile immutable(path, geteuid() == 0);
    // For an ordinary user active is false by design and mode 0444 is enough. Only the superuser
    // without the flag has to skip, since the save could then succeed.
    if (geteuid() == 0 && !immutable.active)
        GTEST_SKIP() << "the file system cannot make a file immutable";
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(OnlyMessage(),
              "Unable to write to " + path + ", it is read-only or opened by someone else.");
    EXPECT_EQ(ReadAll(path), "old");
    ExpectKeptAfterFailedSave();
}

TEST_F(FailureTest, AWriteThatFailsHalfwayKeepsTheOldFile) {
    Fill();
    const std::string path = dir.Write("kept.fam", "old contents");
    // The limit lets the write begin but not end, which tests a failure after data has gone out
    // rather than one at opening.
    const bool saved_ok = UnderFileSizeLimit(1000, [&] { return doc.OnSaveDocument(path); });

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(OnlyMessage(), "Unable to write to " + path +
                                 ", it would be larger than the file size limit this program "
                                 "runs under.");
    EXPECT_EQ(ReadAll(path), "old contents");
    // The one entry allowed is kept.fam itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file or backup left behind";
    ExpectKeptAfterFailedSave();
}

TEST_F(FailureTest, SavingOverAFolder) {
    Fill();
    EXPECT_FALSE(doc.OnSaveDocument(dir.path().string()));
    EXPECT_EQ(OnlyMessage(), "Unable to write to " + dir.path().string() + ", it is a folder.");
    ExpectKeptAfterFailedSave();
}

TEST_F(FailureTest, ASuccessfulSaveReplacesTheFileAndKeepsItsPermissions) {
    Fill();
    const std::string path = dir.Write("family.fam", "old");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(ReadAll(path), "old");
    // The contents are new but the mode must still be the 0640 set above, not a default for new
    // files. Masking with perms::all, which is 0777, leaves the set-id and sticky bits out of the
    // comparison.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_TRUE(host.messages.empty());
}

TEST(SaveLoadMessage, EachCauseHasItsText) {
    using FE = FileException;
    using AE = ArchiveException;
    // Pairs one error with its text for each direction. An exception_ptr lets unrelated types,
    // such as FileException and std::bad_alloc, share a table. File errors get their cause from an
    // errno value or, for devices, pipes and sockets, from the file type bits of a mode, with 0 as
    // the errno.
    struct Case {
        std::exception_ptr error;
        const char* reading;
        const char* writing;
    } cases[] = {
        {std::make_exception_ptr(AE(AE::endOfFile, "")), "Unexpected file format.",
         "Unexpected file format."},
        {std::make_exception_ptr(AE(AE::badSchema, "")), "Unexpected file format.",
         "Unexpected file format."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(ENOENT), "F.FAM", ENOENT)),
         "F.FAM\nCannot find this file.\nPlease verify that the correct path and file name are "
         "given.",
         "F.FAM\nCannot find this file.\nPlease verify that the correct path and file name are "
         "given."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(EACCES), "F.FAM", EACCES)),
         "Unable to read from F.FAM, you have no permission to read it.",
         "Unable to write to F.FAM, it is read-only or opened by someone else."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(EFBIG), "F.FAM", EFBIG)),
         "Unable to read from F.FAM, it is too large to be read.",
         "Unable to write to F.FAM, it would be larger than the file size limit this program "
         "runs under."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(EISDIR), "F.FAM", EISDIR)),
         "Unable to read from F.FAM, it is a folder.", "Unable to write to F.FAM, it is a folder."},
        {std::make_exception_ptr(FE(FileException::CauseFromMode(S_IFCHR), "F.FAM", 0)),
         "Unable to read from F.FAM, it is a device, not a file.",
         "Unable to write to F.FAM, it is a device, not a file."},
        {std::make_exception_ptr(FE(FileException::CauseFromMode(S_IFIFO), "F.FAM", 0)),
         "Unable to read from F.FAM, it is a pipe, not a file.",
         "Unable to write to F.FAM, it is a pipe, not a file."},
        {std::make_exception_ptr(FE(FileException::CauseFromMode(S_IFSOCK), "F.FAM", 0)),
         "Unable to read from F.FAM, it is a socket, not a file.",
         "Unable to write to F.FAM, it is a socket, not a file."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(ENOSPC), "F.FAM", ENOSPC)),
         "Destination disk drive is full.", "Destination disk drive is full."},
        {std::make_exception_ptr(FE(FileException::CauseFromErrno(EIO), "F.FAM", EIO)),
         "An unexpected error occurred while reading F.FAM.",
         "An unexpected error occurred while writing F.FAM."},
        {std::make_exception_ptr(AE(AE::generic, "")), "Failed to open document.",
         "Failed to save document."},
        {std::make_exception_ptr(std::bad_alloc()), "Failed to open document.",
         "Failed to save document."},
    };
    for (const Case& c : cases) {
        // The second argument picks the direction: false gives the reading text, true the writing
        // text.
        EXPECT_EQ(Document::SaveLoadMessage(c.error, false, "F.FAM"), c.reading);
        EXPECT_EQ(Document::SaveLoadMessage(c.error, true, "F.FAM"), c.writing);
    }
}
