/*
 * Answers message boxes from the host's queue and supplies progress windows that write what they
 * see straight into the host. Each window keeps a reference to its host, so the host must outlive
 * it.
 */
#include "support/ScriptedUiHost.h"

namespace {

class RecordingProgressWindow : public ProgressWindow {
public:
    explicit RecordingProgressWindow(ScriptedUiHost& host) : m_host(host) {}
    void SetMessage(const std::string& message) override {
        m_host.progressMessages.push_back(message);
    }
    void Repaint(uint16_t pos, uint16_t, uint16_t end) override {
        ++m_host.progressRepaints;
        // Stays true once set, and belongs to this window alone, unlike the repaint count.
        m_bAtEnd = m_bAtEnd || pos == end;
    }
    bool KeepAlive() override {
        ++m_host.keepAlives;
        // With cancelAtRepaint 3, this returns true from the third repaint onwards, not just once.
        return (m_host.cancelAtRepaint != 0 && m_host.progressRepaints >= m_host.cancelAtRepaint) ||
               (m_host.cancelAtEnd && m_bAtEnd);
    }

private:
    ScriptedUiHost& m_host;
    bool m_bAtEnd = false;
};

} // namespace

MsgResult ScriptedUiHost::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& caption) {
    messages.push_back({text, buttons, icon, caption});
    if (messageAnswers.empty())
        return MsgResult::ok;
    MsgResult r = messageAnswers.front();
    messageAnswers.pop_front();
    return r;
}

std::unique_ptr<ProgressWindow> ScriptedUiHost::OpenProgressWindow() {
    return std::make_unique<RecordingProgressWindow>(*this);
}
