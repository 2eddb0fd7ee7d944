/*
 * Answers the document without a window: messages are written out and stored, and pictures go to
 * the drawing part, whose absence is reported once per host.
 */
#include "cli/CliUiHost.h"

#include "cli/CliDrawingLoader.h"

#include <ostream>

MsgResult CliUiHost::MessageBox(const std::string& text, MsgButtons, MsgIcon,
                                const std::string& caption) {
    Message m{caption.empty() ? "Kinfolio" : caption, text};
    m_err << m.caption << ": " << m.text << "\n";
    m_messages.push_back(std::move(m));
    return MsgResult::ok;
}

bool CliUiHost::DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
    const CliDrawing* drawing = Drawing();
    return drawing && drawing->decodePicture(file, packed);
}

const CliDrawing* CliUiHost::Drawing() const {
    std::string missing;
    const CliDrawing* drawing = LoadCliDrawing(missing);
    // The flag is mutable because DecodesPictures, a const query, also comes through here and may
    // be the first to print the reason.
    if (!drawing && !m_toldMissing) {
        m_err << "kinfolio-cli: cannot read pictures other than bitmaps: " << missing << "\n";
        m_toldMissing = true;
    }
    return drawing;
}
