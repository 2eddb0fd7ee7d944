#pragma once
// A partnership of two persons, named by their registry keys, with the dates it began and ended.

#include "records/CGenDate.h"

#include <cstdint>
#include <string>
#include <string_view>

class Archive;

class CPartner {
public:
    // Changes whenever a partnership is made, destroyed or renamed, anywhere: whoever keeps an
    // index of the partnerships by name can tell at a glance whether it still holds (together
    // with the size of the list the partnerships are kept in). The dates are not counted.
    static uint64_t Revision();

    CPartner();
    // The names are taken as given; a date text that does not parse leaves that date unknown.
    CPartner(std::string_view name1, std::string_view name2, std::string_view began,
             std::string_view ended);
    CPartner(const CPartner& other);
    CPartner& operator=(const CPartner& other);
    ~CPartner();

    const std::string& GetPartner1() const { return m_strPartner1; }
    const std::string& GetPartner2() const { return m_strPartner2; }
    void SetPartner1(std::string_view name);
    void SetPartner2(std::string_view name);

    const CGenDate& GetBegan() const { return m_began; }
    const CGenDate& GetEnded() const { return m_ended; }
    std::string GetBeganText() const { return m_began.Format(); }
    std::string GetEndedText() const { return m_ended.Format(); }
    // A text that does not parse leaves the date as it was.
    bool SetBeganText(std::string_view text) { return m_began.Parse(text); }
    bool SetEndedText(std::string_view text) { return m_ended.Parse(text); }

    bool Involves(std::string_view name) const;
    // The partner of the named person; empty when the person is neither.
    std::string OtherPartner(std::string_view name) const;
    // The line of the named person's partner list, 'Mary Jones: 6/1/1920 to '. It is also the
    // key by which a chosen line finds its partnership again.
    std::string Describe(std::string_view name) const;
    // Renames one side at most: the first partner when it matches, else the second.
    void RenamePartner(std::string_view oldName, std::string_view newName);

    // Writes or reads both names, then the two dates.
    void Serialize(Archive& ar);

    CGenDate m_began;
    CGenDate m_ended;

private:
    std::string m_strPartner1; // the person from whose side the partnership was entered
    std::string m_strPartner2;
};
