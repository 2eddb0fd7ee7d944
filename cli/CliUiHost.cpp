#include "cli/CliUiHost.h"

#include "PictureDecoder.h"

#include <ostream>

MsgResult CliUiHost::MessageBox(const std::string& text, MsgButtons, MsgIcon,
                                const std::string& caption) {
    Message m{caption.empty() ? "Kinfolio" : caption, text};
    m_err << m.caption << ": " << m.text << "\n";
    m_messages.push_back(std::move(m));
    return MsgResult::ok;
}

bool CliUiHost::DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
    return picture_decoder::Decode(file, packed);
}
