/*
 * Keeps one person's record: pool allocation, the parent names, copying and comparing the stored
 * fields, ages, sorting and the archive format. IsLess and IsGreater share one comparison steered
 * by the global g_nSortOrder, which is read on each call, so it must not change while a sort runs.
 * A new stored field has to be added to CopyFrom, Differs and Serialize together, since each lists
 * the fields by hand.
 */
#include "records/CPerson.h"

#include "platform/Archive.h"
#include "platform/ObjectPool.h"
#include "platform/Text.h"
#include "records/CNameParts.h"
#include "records/CPathParts.h"

#include <algorithm>

int16_t g_nSortOrder = 1;

namespace {

// Never destroyed: the freeing thread may still give persons back while the program ends. A
// large import makes its persons on several threads at once.
ObjectPool& Persons() {
    static ObjectPool* const pool = new ObjectPool(sizeof(CPerson), true);
    return *pool;
}

} // namespace

// A class made from CPerson with a size of its own takes the general heap.
void* CPerson::operator new(std::size_t size) {
    return size == sizeof(CPerson) ? Persons().Allocate() : ::operator new(size);
}

// The size must pick the same side as in operator new, or a block would go to an allocator it did
// not come from.
void CPerson::operator delete(void* p, std::size_t size) {
    if (size == sizeof(CPerson))
        Persons().Free(p);
    else
        ::operator delete(p);
}

void CPerson::SetName(std::string_view text) {
    m_strName = CNameParts::Canonical(text);
}

void CPerson::AddAncestor(std::string_view name) {
    // The name is matched and stored exactly as given, without the canonical form SetName applies.
    if (std::find(m_ancestors.begin(), m_ancestors.end(), name) != m_ancestors.end())
        return;
    // Most persons have two parents: room for both at once spares moving the first.
    if (m_ancestors.empty())
        m_ancestors.reserve(2);
    m_ancestors.emplace_back(name);
}

bool CPerson::RemoveAncestor(std::string_view name) {
    auto it = std::find(m_ancestors.begin(), m_ancestors.end(), name);
    if (it == m_ancestors.end())
        return false;
    m_ancestors.erase(it);
    return true;
}

void CPerson::CopyFrom(const CPerson& src) {
    m_nSex = src.m_nSex;
    m_ancestors = src.m_ancestors;
    m_strBiography = src.m_strBiography;
    m_born = src.m_born;
    m_died = src.m_died;
    m_strName = src.m_strName;
    m_strPicture = src.m_strPicture;
}

bool CPerson::Differs(const CPerson& other) const {
    return m_nSex != other.m_nSex || m_strName != other.m_strName || m_born != other.m_born ||
           m_died != other.m_died || m_strBiography != other.m_strBiography ||
           m_strPicture != other.m_strPicture || m_ancestors != other.m_ancestors;
}

int32_t CPerson::AgeInDays(bool bThisYearsBirthday) const {
    if (m_born.m_nYear <= 0)
        return 0;
    CGenDate end = m_died;
    // A death without a year counts as no end, so the age then runs to today.
    if (end.m_nYear <= 0) {
        end.SetToday();
        if (bThisYearsBirthday) {
            // Born 12 March 1950 and asked on 5 January 2020, the end becomes 12 March 2020: 70
            // years instead of 69.
            end.m_nMonth = m_born.m_nMonth;
            end.m_nDay = m_born.m_nDay;
        }
    }
    return end - m_born;
}

bool CPerson::IsAlive() const {
    // False does not prove a recorded death: an unknown birth or an age of 100 years gives it too.
    return m_born.IsKnown() && !m_died.IsKnown() && YearsFromDays(AgeInDays(false)) < 100;
}

namespace {

// Comparing instead of subtracting cannot overflow, however far apart the values are.
template <typename T> int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CPerson::CompareForSort(const CPerson& other) const {
    switch (g_nSortOrder) {
    case 0:
        return text::Compare(CNameParts(m_strName).FormatLastFirstMiddle(),
                             CNameParts(other.m_strName).FormatLastFirstMiddle());
    case 1:
        return text::Compare(m_strName, other.m_strName);
    case 2:
        // Dates that differ in their fields but share a day number settle nothing further.
        if (m_born != other.m_born)
            return Sign(m_born.DayNumber(), other.m_born.DayNumber());
        if (m_died != other.m_died)
            return Sign(m_died.DayNumber(), other.m_died.DayNumber());
        return text::Compare(m_strName, other.m_strName);
    case 3:
        if (m_born.BirthdayKey() == other.m_born.BirthdayKey())
            return text::Compare(m_strName, other.m_strName);
        return Sign(m_born.BirthdayKey(), other.m_born.BirthdayKey());
    case 4:
        // Directory and extension do not count: "c:\a\Tom.bmp" and "d:\tom.jpg" tie.
        return text::Compare(CPathParts(m_strPicture).m_strName,
                             CPathParts(other.m_strPicture).m_strName);
    default:
        // Every pair ties, so IsLess and IsGreater are both false.
        return 0;
    }
}

bool CPerson::IsLess(const CPerson& other) const {
    return CompareForSort(other) < 0;
}

bool CPerson::IsGreater(const CPerson& other) const {
    return CompareForSort(other) > 0;
}

void CPerson::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // The count is one word on disk; more names could not be read back.
        if (m_ancestors.size() > 0xFFFF)
            throw ArchiveException(ArchiveException::generic, "too many ancestor names");
        // Fields carry no tags, so the reading branch must take them in exactly this order and
        // with the same widths.
        ar.WriteString(m_strName);
        ar.WriteWord(static_cast<uint16_t>(m_nSex));
        ar << m_born << m_died;
        ar.WriteString(m_strPicture);
        ar.WriteString(m_strBiography);
        ar.WriteWord(static_cast<uint16_t>(m_ancestors.size()));
        for (const std::string& name : m_ancestors)
            ar.WriteString(name);
    } else {
        m_strName = ar.ReadString();
        m_nSex = static_cast<int16_t>(ar.ReadWord());
        ar >> m_born >> m_died;
        m_strPicture = ar.ReadString();
        m_strBiography = ar.ReadString();
        const uint16_t count = ar.ReadWord();
        // Names already held are dropped, and the stored ones are added without AddAncestor's
        // check for duplicates.
        m_ancestors.clear();
        for (uint16_t i = 0; i < count; ++i)
            m_ancestors.push_back(ar.ReadString());
    }
}
