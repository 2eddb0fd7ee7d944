#pragma once
// The sample maker runs without a window: whatever the document would show goes to the error
// stream, and the maker fails when anything was shown.

#include "platform/UiHost.h"

#include <iostream>

class SampleHost : public UiHost {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons, MsgIcon,
                         const std::string& caption) override {
        std::cerr << (caption.empty() ? "Kinfolio" : caption) << ": " << text << "\n";
        m_bShown = true;
        return MsgResult::ok;
    }
    bool AnythingShown() const { return m_bShown; }

private:
    bool m_bShown = false;
};
