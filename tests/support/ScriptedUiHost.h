#pragma once
// A UiHost for tests: answers message boxes from a queue (OK when the queue is empty) and
// records every message, progress window and view update it saw.

#include "platform/UiHost.h"

#include <deque>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string caption;
};

class ScriptedUiHost : public UiHost {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& caption) override;
    void BeginWaitCursor() override { ++waitCursorDepth; ++waitCursorCount; }
    void EndWaitCursor() override { --waitCursorDepth; }
    std::unique_ptr<ProgressWindow> OpenProgressWindow() override;
    void UpdateAllViews() override { ++viewUpdates; }

    // Answers for the next message boxes, in order.
    std::deque<MsgResult> messageAnswers;

    std::vector<ShownMessage> messages;
    std::vector<std::string> progressMessages; // every message a progress window showed
    int progressRepaints = 0;
    int viewUpdates = 0;
    int waitCursorDepth = 0;
    int waitCursorCount = 0;
};
