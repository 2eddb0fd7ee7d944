#pragma once
// One person of the family database. Persons refer to each other by name only: the name is the
// person's key in the document's registry, and the ancestor list holds the parents' names.

#include "records/AncestorList.h"
#include "records/CGenDate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Archive;

// The key that orders persons in reports: 0 last name, 1 first name, 2 birth date, 3 birthday,
// 4 picture file name. Any other value orders nothing.
extern int16_t g_nSortOrder;

class CPerson {
public:
    enum { kFemale = 0, kMale = 1 };

    CPerson() = default;

    // A database holds persons by the hundred thousand: they come from a pool of their own,
    // which spares the general heap's rounding of each (ObjectPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // Stores the canonical "First Middle Last" form of the text.
    void SetName(std::string_view text);
    const std::string& GetName() const { return m_strName; }

    int16_t GetSex() const { return m_nSex; }
    void SetSex(int16_t nSex) { m_nSex = nSex; }

    const CGenDate& GetBorn() const { return m_born; }
    const CGenDate& GetDied() const { return m_died; }
    void SetBorn(const CGenDate& date) { m_born = date; }
    void SetDied(const CGenDate& date) { m_died = date; }
    // The dates as the numeric text the rest of the program passes around; a text that does not
    // parse leaves the date as it was.
    std::string GetBornText() const { return m_born.Format(); }
    std::string GetDiedText() const { return m_died.Format(); }
    bool SetBornText(std::string_view text) { return m_born.Parse(text); }
    bool SetDiedText(std::string_view text) { return m_died.Parse(text); }

    const std::string& GetBiography() const { return m_strBiography; }
    void SetBiography(std::string_view text) { m_strBiography = text; }
    const std::string& GetPicture() const { return m_strPicture; }
    void SetPicture(std::string_view path) { m_strPicture = path; }

    const std::vector<std::string>& GetAncestors() const { return m_ancestors.Names(); }
    void SetAncestors(std::vector<std::string> names) { m_ancestors = std::move(names); }
    // Appends unless the name is already listed.
    void AddAncestor(std::string_view name);
    // Removes the first entry equal to the name; false when there is none.
    bool RemoveAncestor(std::string_view name);

    // The persistent fields only; the scratch fields stay as they are.
    void CopyFrom(const CPerson& src);
    bool Differs(const CPerson& other) const;

    // Days from birth to death, or to today (or to this year's birthday); 0 without a birth year.
    int32_t AgeInDays(bool bThisYearsBirthday) const;
    // Born, not known to have died, and under 100.
    bool IsAlive() const;

    // Scratch marks of the relatives walks and the GEDCOM export.
    void SetGeneration(int32_t g) { m_nTag = g + 1000; }
    int32_t GetGeneration() const { return m_nTag - 1000; }
    void ClearGeneration() { m_nTag = 0; }
    int32_t GetTag() const { return m_nTag; }
    void SetTag(int32_t n) { m_nTag = n; }
    void SetOrder(int32_t n) { m_nOrder = n; }
    int32_t GetOrder() const { return m_nOrder; }
    std::string GetGedcomRef() const { return "@I" + std::to_string(m_nTag) + "@"; }

    // Strict orders under g_nSortOrder.
    bool IsLess(const CPerson& other) const;
    bool IsGreater(const CPerson& other) const;

    // Reads or writes name, sex, birth, death, picture, biography and the ancestor names.
    void Serialize(Archive& ar);

    // The list's padding holds the sex and the dates.
    [[no_unique_address]] AncestorList m_ancestors;
    int16_t m_nSex = kMale;
    CGenDate m_born;
    CGenDate m_died;
    std::string m_strBiography; // line breaks as CR LF
    std::string m_strName;
    std::string m_strPicture; // empty: no picture
    // The scratch fields are never stored, and the GEDCOM export numbers every person and family
    // in them, so they are wide enough for databases of far more than 32767 persons.
    int32_t m_nTag = 0; // generation + 1000, 0 = not marked; the export's record number
    int32_t m_nOrder = 0;

private:
    // <0, 0 or >0: where this person sorts against the other under g_nSortOrder.
    int CompareForSort(const CPerson& other) const;
};
