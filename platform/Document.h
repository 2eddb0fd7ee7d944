#pragma once
// What the old framework's document class supplied: the modified flag, the path name and title,
// the views (here: the UiHost, which knows them), and the open and save procedures with their
// error messages. A document class derives from this and overrides Serialize, DeleteContents,
// OnNewDocument and OnOpenDocument as it needs.

#include "platform/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>

class Archive;
class UiHost;

class Document {
public:
    explicit Document(UiHost& host);
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    UiHost& Host() const { return m_host; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The full path of the file, empty for a document never saved or opened.
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the path's file name); adds it to the recent files on request.
    void SetPathName(const std::string& path, bool addToRecentFiles = true);
    // Forgets the path: the document is untitled again.
    void ClearPathName();
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    // Asks every view to refresh itself from the document.
    void UpdateAllViews();

    // Reads (loading archive) or writes (storing archive) the whole document.
    virtual void Serialize(Archive& ar) = 0;
    // From this size on, the writing of a saved file shows its progress.
    static constexpr size_t kWriteProgressFrom = size_t(16) << 20;
    // How much of a file open looks at before it reads the rest.
    static constexpr size_t kLookLength = size_t(1) << 20;
    // Whether a file longer than kLookLength may be in one of the document's formats, judged by
    // its start. A file refused here is read no further: Serialize sees that start only.
    virtual bool MayBeReadable(std::span<const uint8_t> start) const {
        (void)start;
        return true;
    }
    // Empties the document; called before New and Open.
    virtual void DeleteContents() {}
    // An open may be cancelled while it reads: the contents on show are moved aside (leaving
    // the document empty, as DeleteContents does) before the file is read, given back when the
    // user cancels, and dropped once the file was read or could not be.
    virtual void SetContentsAside() { DeleteContents(); }
    virtual void RestoreContentsSetAside() {}
    virtual void DropContentsSetAside() {}
    // Whether the last open or save stopped because the user cancelled it: then the document,
    // its name and flag and the files on disk are as they were before, and nothing was said.
    bool WasCancelled() const { return m_bCancelled; }
    // Empties the document and clears the modified flag.
    virtual bool OnNewDocument();
    // Reads the file into the emptied document and clears the modified flag. On failure the
    // error is shown, the document is empty and untitled, and false is returned. Cancelled
    // (WasCancelled), the document is given back as it was and false is returned.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document to the file, replacing it only when all was written, and clears the
    // modified flag. On failure the error is shown, the old file is untouched, the document
    // keeps its data and its flag, and false is returned; so too, without a message, when the
    // user cancelled (WasCancelled).
    virtual bool OnSaveDocument(const std::string& path);
    // Save and Save As: OnSaveDocument, then the document takes the path it was saved under.
    bool DoSave(const std::string& path);
    // File Save onto the document's own file. When another program changed that file since the
    // document read or wrote it, asks first; Cancel leaves the file and the document as they
    // are. False when nothing was saved. An untitled document has no file to save onto: the
    // caller asks for a name instead.
    bool OnFileSave();
    // The question OnFileSave asks; "%1" is the path.
    static const char kChangedOnDiskPrompt[];

    // The message for an exception of open (saving false) or save, as the old framework chose
    // it; "%1" is replaced by the path.
    static std::string SaveLoadMessage(const std::exception_ptr& error, bool saving,
                                       const std::string& path);

protected:
    // The message shown for an exception of open or save: SaveLoadMessage, unless the document
    // has more to say about its own format.
    virtual std::string SaveLoadMessageFor(const std::exception_ptr& error, bool saving,
                                           const std::string& path) const {
        return SaveLoadMessage(error, saving, path);
    }
    void ReportSaveLoadException(const std::exception_ptr& error, bool saving,
                                 const std::string& path);

private:
    // Notes the file as the document last read or wrote it.
    void RememberDiskState(const std::string& path);

    UiHost& m_host;
    // The file the document last read or wrote, as it was then: another program's change shows
    // in its size or modification time.
    std::string m_diskPath;
    file_io::FileStamp m_diskStamp;
    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    bool m_bCancelled = false;
};
