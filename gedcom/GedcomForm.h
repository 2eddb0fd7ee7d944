#pragma once
// The two forms a GEDCOM file is written in. 5.0 is what older programs read back; 5.5.1 is the
// lineage-linked form of today's programs: a full header with a submitter, standard dates,
// long notes in CONC pieces and pictures as OBJE with FILE.

#include <optional>
#include <string_view>

enum class GedcomForm { v50, v551 };

// "5.0" or "5.5.1", as the form is named to the user.
std::string_view GedcomFormName(GedcomForm form);
// The form of that name; none for any other text.
std::optional<GedcomForm> GedcomFormNamed(std::string_view name);
