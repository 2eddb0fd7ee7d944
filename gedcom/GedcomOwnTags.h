#pragma once
// The lines of this program's own that its GEDCOM files carry, so that a database written as
// GEDCOM and read back is the database it was: what the format has no place for is said in
// tags of the program's own (GEDCOM keeps names beginning with "_" for them), which other
// programs pass over or keep as they are.

#include <string_view>

// "2 _BIOGRAPHY" below a NOTE: the note is the person's whole biography as the program keeps
// it, its places included; a CONT line is a line break and a CONC line goes on with the same
// line.
inline constexpr std::string_view kBiographyTag = "_BIOGRAPHY";

// "1 _CURRENT @I5@" in the header: the person that was current.
inline constexpr std::string_view kCurrentTag = "_CURRENT";

// "1 _PARTNERSHIP 3" in a FAM record: the family is the third partnership of the database's
// list; "1 _PARTNERSHIP 3 WIFE": and that partnership names the wife first.
inline constexpr std::string_view kPartnershipTag = "_PARTNERSHIP";
inline constexpr std::string_view kWifeFirst = "WIFE";
