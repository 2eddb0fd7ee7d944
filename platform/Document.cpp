/*
 * Carries a document between memory and disk and keeps its name, modified flag and last known disk
 * state in step. An open reads the bytes, sets the current contents aside and lets Serialize build
 * the new ones; a save has Serialize fill an archive in memory, then writes that to the file. Both
 * end in success, in cancellation without a message, or in an error turned into text and shown
 * through the host. The stamp noted after a successful open or save is what OnFileSave later
 * compares with the file to notice another program's change.
 */
#include "platform/Document.h"

#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/FileIo.h"
#include "platform/OperationCancelled.h"
#include "platform/ProgressDlg.h"
#include "platform/UiHost.h"

#include <memory>

namespace {

std::string FileNameOf(const std::string& path) {
    // Either separator counts, whichever comes last: "a\b/c.x" gives "c.x", and a path without one
    // comes back whole.
    size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string Substitute(std::string text, const std::string& path) {
    // Replaces the first "%1" only, so one inside the inserted path stays as it is.
    size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

// The old framework's form of the messages that say why a file cannot be used.
std::string Unable(bool saving, const std::string& path, const char* why) {
    // With saving false, path "a.x" and why "it is a folder" this gives "Unable to read from a.x,
    // it is a folder."
    return (saving ? "Unable to write to " : "Unable to read from ") + path + ", " + why + ".";
}

} // namespace

Document::Document(UiHost& host) : m_host(host), m_strTitle("Untitled") {}

void Document::SetPathName(const std::string& path, bool addToRecentFiles) {
    m_strPathName = path;
    m_strTitle = FileNameOf(path);
    if (addToRecentFiles)
        m_host.AddToRecentFileList(path);
}

void Document::ClearPathName() {
    m_strPathName.clear();
    m_strTitle = "Untitled";
}

void Document::UpdateAllViews() {
    m_host.UpdateAllViews();
}

const char Document::kChangedOnDiskPrompt[] =
    "%1 was changed by another program since it was opened. Replace it?";

bool Document::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    // With no remembered path, OnFileSave has nothing to compare and asks no question.
    m_diskPath.clear();
    return true;
}

void Document::RememberDiskState(const std::string& path) {
    m_diskPath = path;
    m_diskStamp = file_io::StampOf(path);
}

bool Document::OnOpenDocument(const std::string& path) {
    m_bCancelled = false;
    const bool wasModified = m_bModified;
    const std::string diskPath = m_diskPath;
    const file_io::FileStamp diskStamp = m_diskStamp;
    try {
        // A read that fails here ends in the catch-all below and empties the document, just as a
        // failure in Serialize does.
        ByteBlock bytes =
            file_io::ReadFile(path, kLookLength, [this](std::span<const uint8_t> start) {
                return MayBeReadable(start);
            });
        SetContentsAside();
        SetModifiedFlag(true); // a half-read document is not the file
        Archive ar(std::move(bytes));
        Serialize(ar);
    } catch (const OperationCancelled&) {
        // The half-read objects go first; emptying after the restore would wipe out the contents
        // just given back.
        DeleteContents();
        RestoreContentsSetAside();
        SetModifiedFlag(wasModified);
        m_diskPath = diskPath;
        m_diskStamp = diskStamp;
        m_bCancelled = true;
        return false;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        DropContentsSetAside();
        DeleteContents();
        SetModifiedFlag(false);
        // Keeping the name would let the next Save put the empty database over the file that
        // could not be read.
        ClearPathName();
        m_diskPath.clear();
        ReportSaveLoadException(error, false, path);
        return false;
    }
    // Kept until Serialize has returned, since a Cancel up to that point needs the old contents
    // back.
    DropContentsSetAside();
    SetModifiedFlag(false);
    RememberDiskState(path);
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    m_bCancelled = false;
    try {
        Archive ar;
        Serialize(ar);
        // Writing a large file takes its time too; a Cancel while it goes to its temporary
        // name still leaves the disk as it was.
        std::unique_ptr<CProgressDlg> progress;
        file_io::WrittenCallback written;
        if (ar.Size() >= kWriteProgressFrom) {
            progress = std::make_unique<CProgressDlg>(m_host, "Writing the file...", 0, 100);
            written = [&progress](size_t done, size_t total) {
                // Scales to the dialog's 0 to 100, multiplying first because done / total in whole
                // numbers would stay 0 until the end: 12 MiB of 48 MiB gives 25.
                progress->SetPos(static_cast<uint16_t>(done * 100 / total));
            };
        }
        file_io::WriteFileAtomically(path, ar.Pieces(), /*keepBackup=*/true, written);
    } catch (const OperationCancelled&) {
        // Nothing reached the disk: the file is written only after the whole of it was made.
        m_bCancelled = true;
        return false;
    } catch (...) {
        ReportSaveLoadException(std::current_exception(), true, path);
        return false;
    }
    // Reached only once the write has returned, so a failed or cancelled save does not clear the
    // flag.
    SetModifiedFlag(false);
    RememberDiskState(path);
    return true;
}

bool Document::DoSave(const std::string& path) {
    if (!OnSaveDocument(path))
        return false;
    // Now the file exists, also when it was only the name a converted database took.
    SetPathName(path);
    return true;
}

bool Document::OnFileSave() {
    const std::string path = m_strPathName;
    if (path.empty())
        return false;
    // A file that has gone can be written again without a question; one that another program
    // wrote since would be lost.
    const file_io::FileStamp now = file_io::StampOf(path);
    // The stamp says something only about the file it was taken from, so a path other than
    // m_diskPath is saved without asking. For the same path the question appears when the file
    // exists and its stamp differs, and any answer but OK stops before anything is written.
    if (path == m_diskPath && now.exists && now != m_diskStamp &&
        m_host.MessageBox(Substitute(kChangedOnDiskPrompt, path), MsgButtons::okCancel,
                          MsgIcon::exclamation) != MsgResult::ok)
        return false;
    return DoSave(path);
}

std::string Document::SaveLoadMessage(const std::exception_ptr& error, bool saving,
                                      const std::string& path) {
    try {
        // Rethrowing recovers the type of the stored exception, so that the handlers below can
        // pick the text by its cause.
        std::rethrow_exception(error);
    } catch (const ArchiveException& e) {
        // A cause not listed here drops out of the switch to the general sentence at the end.
        switch (e.cause()) {
        case ArchiveException::endOfFile:
        case ArchiveException::badIndex:
        case ArchiveException::badClass:
        case ArchiveException::badSchema:
        case ArchiveException::tooManyObjects:
            return "Unexpected file format.";
        default:
            break;
        }
    } catch (const FileException& e) {
        switch (e.cause()) {
        case FileException::fileNotFound:
            return Substitute("%1\nCannot find this file.\nPlease verify that the correct path "
                              "and file name are given.",
                              path);
        case FileException::accessDenied:
            // Reading, the old framework blamed a share lock; here it is the permissions.
            return saving ? Unable(true, path, "it is read-only or opened by someone else")
                          : Unable(false, path, "you have no permission to read it");
        case FileException::diskFull:
            return "Destination disk drive is full.";
        case FileException::tooLarge:
            return saving ? Unable(true, path,
                                   "it would be larger than the file size limit this program "
                                   "runs under")
                          : Unable(false, path, "it is too large to be read");
        case FileException::isFolder:
            return Unable(saving, path, "it is a folder");
        case FileException::isDevice:
            return Unable(saving, path, "it is a device, not a file");
        case FileException::isPipe:
            return Unable(saving, path, "it is a pipe, not a file");
        case FileException::isSocket:
            return Unable(saving, path, "it is a socket, not a file");
        case FileException::generic:
            return Substitute(saving ? "An unexpected error occurred while writing %1."
                                     : "An unexpected error occurred while reading %1.",
                              path);
        }
    } catch (...) {
    }
    // Also the answer for exceptions of other types, which the empty handler above swallows.
    return saving ? "Failed to save document." : "Failed to open document.";
}

void Document::ReportSaveLoadException(const std::exception_ptr& error, bool saving,
                                       const std::string& path) {
    // Goes through the virtual SaveLoadMessageFor, so a derived class can supply its own wording.
    m_host.MessageBox(SaveLoadMessageFor(error, saving, path), MsgButtons::ok,
                      MsgIcon::exclamation);
}
