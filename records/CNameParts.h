#pragma once
// A person's name split into first, middle and last parts, and the forms built from them. The
// canonical "First Middle Last" form is the one every name is stored and looked up in.

#include <cstddef>
#include <string>
#include <string_view>

class CNameParts {
public:
    // Names are limited to what the old program held: 255 characters. The canonical form cuts a
    // longer one there.
    static constexpr size_t kMaxNameChars = 255;

    CNameParts() = default;
    explicit CNameParts(std::string_view text) { Parse(text); }

    // Replaces all three parts.
    void Parse(std::string_view text);

    // The parts' FormatFirstMiddleLast() of the text, built in one string without them: every
    // name of an import, every namesake tried and every lookup of a typed name is put in this
    // form.
    static std::string Canonical(std::string_view text);

    std::string FormatFirstMiddleLast() const;    // 'John Paul Smith', the canonical form
    std::string FormatLastFirstMiddle() const;    // 'Smith, John Paul', the last-name order key
    std::string FormatFirstInitialLast() const;   // 'John P. Smith'
    std::string FormatInitialsLast() const;       // 'J. P. Smith'
    std::string FormatInitials(bool bDots) const; // 'J. P. S.' or 'JPS'
    std::string FormatGedcom() const;             // 'John Paul /Smith/'

    const std::string& GetFirst() const { return m_strFirst; }
    const std::string& GetMiddle() const { return m_strMiddle; }
    const std::string& GetLast() const { return m_strLast; }

    std::string m_strFirst;  // empty for a one-word name
    std::string m_strMiddle; // the words between first and last, single blanks between
    std::string m_strLast;   // with ", " and the suffix when there is one
};
