#include "document/TextDatabase.h"

#include "document/CKinfolioDoc.h"
#include "platform/ByteReader.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "platform/TextLineReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace text_database {

const char kHeader1000[] = "===== Lineagebook Version 1.000 =====";

uint16_t ParseCount(std::string_view line) {
    size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < line.size() && isSpace(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    uint16_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(line[i] - '0'));
    return negative ? static_cast<uint16_t>(0u - value) : value;
}

namespace {

class LineSource {
public:
    LineSource(std::span<const uint8_t> bytes) : m_in(bytes) {}

    // The next line as UTF-8; past the end every line is empty.
    std::string Next() {
        std::string line;
        ReadTextLine(m_in, line);
        // Plain ASCII reads the same either way; the whole file is looked at only when a line
        // needs it, so a file of another format is turned away at its first line.
        const bool ascii = std::all_of(line.begin(), line.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return ascii || IsUtf8() ? line : text::Win1252ToUtf8(line);
    }

private:
    bool IsUtf8() {
        if (m_utf8 < 0) {
            const std::span<const uint8_t> bytes = m_in.Bytes();
            m_utf8 = text::IsValidUtf8(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        return m_utf8 == 1;
    }

    ByteReader m_in;
    // The old program wrote its character set; a file that is valid UTF-8 throughout was made
    // or saved again by a newer editor. -1 until a line beyond ASCII asks.
    int m_utf8 = -1;
};

// Ancestor lists up to this length are built name by name with AddAncestor.
constexpr uint16_t kShortAncestorList = 32;

} // namespace

bool MayStartWithHeader(std::span<const uint8_t> start) {
    ByteReader in(start);
    std::string line;
    if (ReadTextLine(in, line))
        return line == kHeader1000;
    return std::string_view(kHeader1000).starts_with(line);
}

bool Load(CKinfolioDoc& doc, std::span<const uint8_t> bytes) {
    LineSource lines(bytes);
    if (lines.Next() != kHeader1000)
        return false;

    const uint16_t persons = ParseCount(lines.Next());
    auto progress = std::make_unique<CProgressDlg>(doc.Host(), "Loading People...", 1, persons);
    for (uint32_t i = 1; i <= persons; ++i) {
        progress->SetPos(static_cast<uint16_t>(i));
        auto person = std::make_unique<CPerson>();
        person->SetName(lines.Next());
        person->SetBornText(lines.Next());
        person->SetDiedText(lines.Next());
        person->m_strPicture = lines.Next();
        std::string biography = lines.Next();
        std::replace(biography.begin(), biography.end(), '\\', ' ');
        person->m_strBiography = std::move(biography);
        const uint16_t ancestors = ParseCount(lines.Next());
        if (ancestors <= kShortAncestorList) {
            for (uint32_t k = 0; k < ancestors; ++k)
                person->AddAncestor(lines.Next());
        } else {
            // AddAncestor looks through the list for the name; over a long list (a damaged
            // file may claim 65,535) that would take seconds. A set drops the same repeats.
            std::unordered_set<std::string> seen;
            for (uint32_t k = 0; k < ancestors; ++k) {
                std::string name = lines.Next();
                if (seen.insert(name).second)
                    person->m_ancestors.push_back(std::move(name));
            }
        }
        const std::string key = person->m_strName;
        doc.m_mapPersons.SetAt(key, std::move(person));
    }
    const std::string current = lines.Next();
    progress.reset();

    const uint16_t partners = ParseCount(lines.Next());
    progress = std::make_unique<CProgressDlg>(doc.Host(), "Loading Partners...", 1, partners);
    for (uint32_t k = 1; k <= partners; ++k) {
        progress->SetPos(static_cast<uint16_t>(k));
        std::string name1 = lines.Next();
        std::string name2 = lines.Next();
        std::string began = lines.Next();
        std::string ended = lines.Next();
        doc.m_listPartners.push_back(std::make_unique<CPartner>(name1, name2, began, ended));
    }
    doc.GoToPerson(current);
    return true;
}

} // namespace text_database
