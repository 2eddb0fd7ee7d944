#pragma once
// Everything the document and the reports ask of the user or the screen. The desktop program
// answers with real windows; tests answer from a script and record what they were shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The dialogs' field objects live beside the document (document/), which owns the rules they
// carry (names normalised on OK, pick lists filled from their sources); the host only shows them.
class CFindPersonDlg;
class CEnterNameDlg;
class CPickPersonDlg;
class CEditPartnerDlg;
class CAboutDlg;
class CReportSetupDlg;
class CPeopleSelectDlg;
class CTreeOptionsDlg;

enum class MsgButtons { ok, okCancel };
enum class MsgIcon { none, information, exclamation, question, stop };
enum class MsgResult { ok, cancel };

// The window side of a progress display: shown while it lives, repainted on request.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void SetMessage(const std::string& message) = 0;
    // Paint the bar now for pos within start..end (the caller has already decided to repaint).
    virtual void Repaint(uint16_t pos, uint16_t start, uint16_t end) = 0;
    // Called at every repaint and every few tens of milliseconds between them while the
    // operation holds the thread: the window lets the program's other windows repaint and takes
    // a click on its own Cancel button, but no other input. True once the user asked to cancel;
    // the operation then stops and puts back what it changed.
    virtual bool KeepAlive() { return false; }
};

class UiHost {
public:
    virtual ~UiHost() = default;

    // A modal message box. caption empty: the application's title ("Kinfolio").
    virtual MsgResult MessageBox(const std::string& text, MsgButtons buttons = MsgButtons::ok,
                                 MsgIcon icon = MsgIcon::none, const std::string& caption = {}) = 0;

    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // A new progress window, shown at once. May return null when nothing is to be shown.
    virtual std::unique_ptr<ProgressWindow> OpenProgressWindow() { return nullptr; }

    // The document asks every view to refresh itself from it.
    virtual void UpdateAllViews() {}
    // Paint the views now, before a long operation keeps the thread busy.
    virtual void RepaintViewsNow() {}
    // A document was opened or saved under this path: it goes to the top of the recent files.
    virtual void AddToRecentFileList(const std::string& path) { (void)path; }

    // Pictures the core does not read itself (PNG, JPEG, GIF, WebP). The file's bytes become a
    // packed bitmap as a bitmap file holds it after its file header (a 40-byte header, 32 bits,
    // bottom-up, the file's 14 spare bytes at the end), already turned as the picture's own
    // orientation asks. False when the host reads no such format or the bytes do not decode.
    virtual bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
        (void)file;
        (void)packed;
        return false;
    }
    // Whether DecodePicture reads those formats at all, so that a file it refuses is told as
    // damaged or of an unknown kind rather than as "not a bitmap".
    virtual bool DecodesPictures() const { return false; }

    // --- Dialogs of the Person and Edit commands ---
    // Each runs modally over the given fields and returns true for OK. A host that cannot show
    // a dialog answers Cancel.
    virtual bool RunFindPerson(CFindPersonDlg&) { return false; }
    virtual bool RunEnterName(CEnterNameDlg&) { return false; }
    virtual bool RunPickPerson(CPickPersonDlg&) { return false; }
    virtual bool RunEditPartner(CEditPartnerDlg&) { return false; }
    virtual void RunAbout(CAboutDlg&) {}
    // The file-open dialog: filter in the old "Text | *.ext |...||" form; path receives the
    // full path chosen.
    virtual bool RunFileOpen(const std::string& filter, std::string& path) {
        (void)filter;
        (void)path;
        return false;
    }

    // --- Report dialogs ---
    virtual bool RunReportSetup(CReportSetupDlg&) { return false; }
    virtual bool RunPeopleSelect(CPeopleSelectDlg&) { return false; }
    virtual bool RunTreeOptions(CTreeOptionsDlg&) { return false; }
};

// Shows the wait cursor for the life of the object.
class WaitCursor {
public:
    explicit WaitCursor(UiHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~WaitCursor() { m_host.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UiHost& m_host;
};
