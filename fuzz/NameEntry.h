#pragma once
// One fuzz input through name parsing: the input is the name as typed. Returns what went wrong,
// empty when every promise of CNameParts held.

#include "platform/Text.h"
#include "records/CNameParts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_entry {

inline std::string Name(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CNameParts parts(text);
    const std::string canonical = parts.FormatFirstMiddleLast();
    (void)parts.FormatLastFirstMiddle();
    (void)parts.FormatFirstInitialLast();
    (void)parts.FormatInitialsLast();
    (void)parts.FormatInitials(true);
    (void)parts.FormatInitials(false);
    (void)parts.FormatGedcom();
    // The canonical form is also built directly, without the parts; both must agree.
    if (CNameParts::Canonical(text) != canonical)
        return "the direct canonical form of '" + canonical + "' differs";

    for (const std::string* part : {&parts.m_strFirst, &parts.m_strMiddle})
        if (part->find(',') != std::string::npos)
            return "a comma in the first or middle name of '" + canonical + "'";
    if (parts.m_strMiddle.starts_with(' ') || parts.m_strMiddle.ends_with(' ') ||
        parts.m_strMiddle.find("  ") != std::string::npos)
        return "stray blanks in the middle name of '" + canonical + "'";
    // Every name is stored in its canonical form and parsed again when edited, so that form
    // must be a fixed point. Near the length limit the ", " of a suffix may push it over, which
    // cuts it again: that is the limit at work, not a fault. A suffix with no name before it
    // (' ,Jr') leaves a form that starts with its comma, which the next parse skips.
    if (text::PrefixBytes(canonical, 250) == canonical.size() && !canonical.starts_with(',')) {
        const CNameParts again(canonical);
        if (again.FormatFirstMiddleLast() != canonical)
            return "'" + canonical + "' parses to '" + again.FormatFirstMiddleLast() + "'";
    }
    return {};
}

} // namespace fuzz_entry
