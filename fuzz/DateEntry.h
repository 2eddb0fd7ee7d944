#pragma once
// One fuzz input through date parsing: the first byte chooses the date order, the rest is the
// text. Returns what went wrong, empty when every promise of CGenDate held.

#include "records/CGenDate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_entry {

inline std::string Date(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    const bool savedOrder = g_bAltDateOrder;
    g_bAltDateOrder = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    static constexpr int kDays[] = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string fault;
    CGenDate d;
    d.m_nDay = 7;
    d.m_nMonth = 4;
    d.m_nYear = 1900;
    if (!d.Parse(text)) {
        if (d.m_nDay != 7 || d.m_nMonth != 4 || d.m_nYear != 1900)
            fault = "a failed parse changed the date";
    } else if (d.m_nMonth < 0 || d.m_nMonth > 12 || d.m_nDay < 0 || d.m_nDay > kDays[d.m_nMonth] ||
               d.m_nYear < 0 || d.m_nYear > 2049 || (d.m_nYear > 0 && d.m_nYear < 100)) {
        fault = "a parsed date is out of range";
    } else if ((d.m_nDay != 0 && d.m_nMonth == 0) ||
               ((d.m_nDay != 0 || d.m_nMonth != 0) && d.m_nYear == 0)) {
        fault = "a parsed date has a part without the larger one";
    } else {
        // Dates travel as numeric text and are parsed again: the forms must read back.
        CGenDate numeric;
        CGenDate gedcom;
        if (!numeric.Parse(d.Format()) || !(numeric == d))
            fault = "the numeric form '" + d.Format() + "' does not read back";
        else if (!gedcom.Parse(d.FormatGedcom()) || !(gedcom == d))
            fault = "the GEDCOM form '" + d.FormatGedcom() + "' does not read back";
        (void)d.FormatLong();
        (void)d.FormatYear();
        (void)FormatAge(d.DayNumber() - CGenDate("1/1/1900").DayNumber());
    }
    g_bAltDateOrder = savedOrder;
    return fault;
}

} // namespace fuzz_entry
