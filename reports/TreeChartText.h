#pragma once
// The texts of a person's block on the tree chart: the name in the chosen format, the years and
// up to three short lines of biography.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPerson;

namespace tree_chart {

// The name in the format of the tree options (0 to 4, see CTreeOptionsDlg::NameFormats); any
// other value writes it as 1 does.
std::string FormatName(std::string_view name, int16_t format);
// "( 1882 - 1951 )", each year empty when unknown.
std::string YearsText(const CPerson& person);
// At most three lines: each at most 25 characters, cut after the last blank within them (the
// blank stays) or at the 25th character; the third gets "..." when text remains after it.
std::vector<std::string> BiographyLines(std::string_view biography);

} // namespace tree_chart
