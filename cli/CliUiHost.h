#pragma once
// The UiHost of kinfolio-cli: what would be a message box goes to the error stream as
// "caption: text" and is kept for the JSON output; every question is answered OK; dialogs are
// cancelled.

#include "platform/UiHost.h"

#include <iosfwd>
#include <string>
#include <vector>

struct CliDrawing;

class CliUiHost : public UiHost {
public:
    struct Message {
        std::string caption;
        std::string text;
    };

    explicit CliUiHost(std::ostream& err) : m_err(err) {}

    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& caption) override;
    // Photos are read as in the desktop program, by the drawing part (CliDrawing.h), which is
    // loaded for the first photo that is no bitmap.
    bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) override;
    bool DecodesPictures() const override { return Drawing() != nullptr; }

    const std::vector<Message>& Messages() const { return m_messages; }

private:
    // Says once why, when the part is not there.
    const CliDrawing* Drawing() const;

    std::ostream& m_err;
    mutable bool m_toldMissing = false;
    std::vector<Message> m_messages;
};
