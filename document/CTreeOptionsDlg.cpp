/*
 * Moves the tree chart's settings between the program-wide options and the dialog's fields, and
 * supplies the tables that describe its radio buttons and check boxes. LoadOptions fills the five
 * fields and StoreOptions writes the same five back, so an edit stays in the object until it is
 * stored. Check boxes are tied to their fields by member pointers.
 */
#include "document/CTreeOptionsDlg.h"

#include "document/TreeOptions.h"

#include <array>

namespace {

using Field = DialogField<CTreeOptionsDlg>;

Field Check(int id, std::string_view label, std::string_view option, std::string_view help,
            bool CTreeOptionsDlg::*member) {
    Field f{Field::Kind::check, id, label, option, help};
    f.flag = member;
    return f;
}

} // namespace

std::span<const CTreeOptionsDlg::Choice> CTreeOptionsDlg::NameFormats() {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr std::array<Choice, 5> choices = {{
        {140, "F. M. L.", "0", 0},
        {137, "F. M. Last", "1", 1},
        {138, "First M. Last", "2", 2},
        {139, "First Middle Last", "3", 3},
        {141, "Last, First Middle", "4", 4},
    }};
    return choices;
}

std::span<const CTreeOptionsDlg::Choice> CTreeOptionsDlg::Orientations() {
    static constexpr std::array<Choice, 2> choices = {{
        {144, "Anscestors on left", "left", 0},
        {145, "Anscestors on Right", "right", 1},
    }};
    return choices;
}

void CTreeOptionsDlg::LoadOptions() {
    // An option is on when it is anything but 0, and it is stored back as 1: a 5 loads as true and
    // StoreOptions writes 1.
    m_bPicture = g_bTreePicture != 0;
    // Taken over without a range check, so a value outside the group goes back unchanged unless
    // the field is set in between.
    m_nNameFormat = g_nTreeNameFormat;
    m_nOrientation = g_nTreeOrientation;
    m_bBiography = g_bTreeBiography != 0;
    m_bYears = g_bTreeYears != 0;
}

void CTreeOptionsDlg::StoreOptions() const {
    g_bTreePicture = m_bPicture ? 1 : 0;
    g_nTreeNameFormat = m_nNameFormat;
    g_nTreeOrientation = m_nOrientation;
    g_bTreeBiography = m_bBiography ? 1 : 0;
    g_bTreeYears = m_bYears ? 1 : 0;
}

std::span<const DialogField<CTreeOptionsDlg>> TreeOptionsChecks() {
    // Built on the first call and kept from then on, since callers hold a view of it.
    static const std::array<Field, 3> fields = {
        Check(136, "Picture", "tree-picture", "draw each person's picture",
              &CTreeOptionsDlg::m_bPicture),
        Check(147, "Biography", "tree-biography", "up to three lines of each biography",
              &CTreeOptionsDlg::m_bBiography),
        Check(146, "Birth/Death Year(s)", "tree-years", "the years of birth and death",
              &CTreeOptionsDlg::m_bYears),
    };
    return fields;
}
