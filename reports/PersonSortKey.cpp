/*
 * Builds the text a person sorts by, with its collation key, once in the constructor, so that
 * Compare only reads stored strings and the dates of the two persons. Both switch over the same
 * sort orders and must be changed together.
 */
#include "reports/PersonSortKey.h"

#include "platform/Text.h"
#include "records/CNameParts.h"
#include "records/CPathParts.h"
#include "records/CPerson.h"

namespace {

template <typename T> int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

PersonSortKey::PersonSortKey(CPerson& person, int16_t sortOrder)
    : m_person(&person), m_nSortOrder(sortOrder) {
    switch (sortOrder) {
    case 0:
        m_text = CNameParts(person.m_strName).FormatLastFirstMiddle();
        break;
    case 1:
    case 2:
    case 3:
        m_text = person.m_strName;
        break;
    case 4:
        m_text = CPathParts(person.m_strPicture).m_strName;
        break;
    default:
        // Both strings stay empty here, and Compare answers 0 from its own default.
        return; // every comparison is a tie
    }
    m_collation = text::CollationKey(m_text);
}

int PersonSortKey::Compare(const PersonSortKey& other) const {
    const CPerson& a = *m_person;
    const CPerson& b = *other.m_person;
    const auto byText = [&] {
        return text::CompareKeyed(m_collation, m_text, other.m_collation, other.m_text);
    };
    switch (m_nSortOrder) {
    case 0:
    case 1:
    case 4:
        return byText();
    // Birth decides first, death only when the births are equal field by field, and the name only
    // when both dates are equal.
    case 2:
        // Dates that differ in their fields but share a day number settle nothing further.
        if (a.m_born != b.m_born)
            return Sign(a.m_born.DayNumber(), b.m_born.DayNumber());
        if (a.m_died != b.m_died)
            return Sign(a.m_died.DayNumber(), b.m_died.DayNumber());
        return byText();
    case 3:
        // Persons with equal birthday keys are ordered by name.
        if (a.m_born.BirthdayKey() == b.m_born.BirthdayKey())
            return byText();
        return Sign(a.m_born.BirthdayKey(), b.m_born.BirthdayKey());
    default:
        return 0;
    }
}
