#pragma once
// The user the fuzz targets imagine: answers every question with OK and reads nothing, so that
// every path past a message is walked. Counts what it was shown, so an entry can check that a
// failure was reported.

#include "platform/UiHost.h"

#include <string>

namespace fuzz_entry {

class FuzzHost : public UiHost {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons, MsgIcon,
                         const std::string& caption) override {
        ++messages;
        lastText = text;
        lastCaption = caption;
        return MsgResult::ok;
    }

    int messages = 0;
    std::string lastText;
    std::string lastCaption;
};

} // namespace fuzz_entry
