#pragma once
// A person's place under one sort key, worked out once: the texts that the comparisons of
// CPerson::IsLess and IsGreater would build and collate on every call (the last-first-middle
// form, the picture's file name) are built and given their collation keys when the key is made.
// Compare gives exactly the answers of those two comparers under the same sort key.

#include <cstdint>
#include <string>

class CPerson;

class PersonSortKey {
public:
    PersonSortKey(CPerson& person, int16_t sortOrder);

    // <0 when this person's IsLess(other) holds, >0 when its IsGreater(other) holds, 0 when
    // neither, with g_nSortOrder equal to the sort order both keys were made for.
    int Compare(const PersonSortKey& other) const;

    CPerson& Person() const { return *m_person; }

private:
    CPerson* m_person;
    int16_t m_nSortOrder;
    std::string m_text; // the text the key collates on: the name, last-first-middle or file name
    std::string m_collation;
};
