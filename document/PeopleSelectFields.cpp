/*
 * Builds two constant tables, each on its first call, and hands them out as spans over static
 * storage, so callers may keep them without copying. The small helpers each make a field of one
 * kind and attach a pointer to a dialog member rather than an address, so one table serves any
 * dialog object.
 */
#include "document/PeopleSelectFields.h"

#include <array>

namespace {

using Field = DialogField<CPeopleSelectDlg>;
using Kind = Field::Kind;
using D = CPeopleSelectDlg;

Field Check(int id, std::string_view label, std::string_view option, std::string_view help,
            bool D::*member) {
    Field f{Kind::check, id, label, option, help};
    f.flag = member;
    return f;
}

Field Text(int id, std::string_view label, std::string_view option, std::string_view help,
           std::string D::*member) {
    Field f{Kind::text, id, label, option, help};
    f.text = member;
    return f;
}

// Both generation limits get the range from 0 to kMaxGenerations here. The help texts below spell
// out 9999, so they must be changed along with the constant, which must also fit the 16-bit
// member.
Field Generations(int id, std::string_view label, std::string_view option, std::string_view help,
                  int16_t D::*member) {
    Field f{Kind::integer, id, label, option, help};
    f.integer = member;
    f.minimum = 0;
    f.maximum = CPeopleSelectDlg::kMaxGenerations;
    return f;
}

} // namespace

std::span<const DialogField<CPeopleSelectDlg>> SelectionCriteria() {
    // Neighbouring rows are not pairs: 115 opens the birth range but 116 closes the death range,
    // whose start is 121, and 120 closes the birth range. Two rows share the label "and", so tell
    // rows apart by id or option.
    static const std::array<Field, 10> fields = {
        Check(112, "Only people genetically lin&ked to current person", "genetic",
              "only relatives of the current person within the generation limits",
              &D::m_bGeneticOnly),
        Check(119, "Only people still ali&ve", "alive", "only persons still alive",
              &D::m_bOnlyAlive),
        Text(113, "Name contains:", "name-contains", "text the name must contain",
             &D::m_strNameContains),
        Text(114, "Biography contains:", "bio-contains", "text the biography must contain",
             &D::m_strBioContains),
        Text(115, "Born between:", "born-from", "earliest birth date", &D::m_strBornFrom),
        Text(116, "and", "died-to", "latest death date", &D::m_strDiedTo),
        Text(120, "and", "born-to", "latest birth date", &D::m_strBornTo),
        Text(121, "Died between:", "died-from", "earliest death date", &D::m_strDiedFrom),
        Generations(117, "within:", "ancestors", "ancestor generations kept (0 to 9999)",
                    &D::m_nAncestorLimit),
        Generations(118, "ancestors &&", "descendants", "descendant generations kept (0 to 9999)",
                    &D::m_nDescendantLimit),
    };
    return fields;
}

std::span<const SortKeyChoice> SortKeyChoices() {
    // Keys follow the row order but control ids do not: key 0 is control 124 and key 1 is 122, so
    // look a key up here instead of subtracting ids. The first row's id must equal
    // kSortGroupControl.
    static const std::array<SortKeyChoice, 5> choices = {{
        {0, 124, "&Last Name", "last"},
        {1, 122, "&First Name", "first"},
        {2, 123, "Birth Dat&e", "birthdate"},
        {3, 125, "Birthda&y", "birthday"},
        {4, 126, "Picture Filename", "picture"},
    }};
    return choices;
}
