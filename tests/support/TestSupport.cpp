#include "support/ScriptedUiHost.h"

namespace {

class RecordingProgressWindow : public ProgressWindow {
public:
    explicit RecordingProgressWindow(ScriptedUiHost& host) : m_host(host) {}
    void SetMessage(const std::string& message) override {
        m_host.progressMessages.push_back(message);
    }
    void Repaint(uint16_t, uint16_t, uint16_t) override { ++m_host.progressRepaints; }
    bool KeepAlive() override {
        ++m_host.keepAlives;
        return m_host.cancelAtKeepAlive != 0 && m_host.keepAlives >= m_host.cancelAtKeepAlive;
    }

private:
    ScriptedUiHost& m_host;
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
