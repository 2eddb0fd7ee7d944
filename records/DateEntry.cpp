#include "records/DateEntry.h"

#include "records/CGenDate.h"

namespace date_entry {
namespace {

// The earliest day the date may stand for is after today: a year alone, or a month of it, is
// in the future only when all of it is.
bool AfterToday(const CGenDate& date) {
    CGenDate today;
    today.SetToday();
    if (date.m_nYear != today.m_nYear)
        return date.m_nYear > today.m_nYear;
    if (date.m_nMonth == 0 || date.m_nMonth != today.m_nMonth)
        return date.m_nMonth > today.m_nMonth;
    return date.m_nDay > today.m_nDay;
}

std::string AcceptedForms() {
    const char* full =
        g_bAltDateOrder ? "12/3/1850 (day/month/year)" : "3/12/1850 (month/day/year)";
    return std::string("Please type the date as ") + full +
           ", 3/1850 (month/year), 12 MAR 1850, MAR 1850 or 1850, or leave the field empty "
           "for a date that is not known.";
}

} // namespace

std::string Problem(std::string_view text, Field field) {
    CGenDate date;
    if (!date.Parse(text))
        return "\"" + std::string(text) + "\" cannot be read as a date.\n" + AcceptedForms();
    if (field == Field::born && date.IsKnown() && AfterToday(date))
        return "\"" + std::string(text) + "\" is a birth date in the future.\n" + AcceptedForms();
    return std::string();
}

} // namespace date_entry
