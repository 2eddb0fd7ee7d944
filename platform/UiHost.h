#pragma once
// Everything the document and the reports ask of the user or the screen. The desktop program
// answers with real windows; tests answer from a script and record what they were shown.

#include <cstdint>
#include <memory>
#include <string>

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

    // --- Dialogs of the Person and Edit commands ---

    // --- Report dialogs ---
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
