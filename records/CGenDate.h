#pragma once
// The date of a genealogical event. Any part may be unknown (0): a year alone, a month and a
// year, or a full date. Dates travel through the program as numeric text, so Format and Parse
// must stay each other's inverse under the same date order.

#include <cstdint>
#include <string>
#include <string_view>

class Archive;

// Numeric dates are day/month/year when set, month/day/year when clear. Parse and Format read it
// at the moment they run.
extern bool g_bAltDateOrder;

class CGenDate {
public:
    CGenDate() = default;
    // The unknown date, then Parse(text); a text that does not parse leaves it unknown.
    explicit CGenDate(std::string_view text);

    // True and the date stored when the text is a valid date; false and nothing changed otherwise.
    bool Parse(std::string_view text);

    std::string Format() const;       // numeric: '3/12/1850', '3/1850', '1850', ""
    std::string FormatGedcom() const; // '12 Mar 1850'
    std::string FormatLong() const;   // 'March 12, 1850'
    std::string FormatYear() const;   // '1850'

    // Every year spans 366 numbers; an unknown month sits at mid-year, an unknown day mid-month.
    int32_t DayNumber() const;

    bool operator<(const CGenDate& other) const { return DayNumber() < other.DayNumber(); }
    bool operator>(const CGenDate& other) const { return DayNumber() > other.DayNumber(); }
    // Field by field: two dates with the same day number may still differ.
    bool operator==(const CGenDate& other) const = default;
    int32_t operator-(const CGenDate& other) const { return DayNumber() - other.DayNumber(); }

    bool IsKnown() const { return m_nYear != 0; }

    int16_t GetDay() const { return m_nDay; }
    int16_t GetMonth() const { return m_nMonth; }
    int16_t GetYear() const { return m_nYear; }
    void SetDay(int16_t n) { m_nDay = n; }
    void SetMonth(int16_t n) { m_nMonth = n; }
    void SetYear(int16_t n) { m_nYear = n; }

    void SetToday();

    // Orders persons by birthday regardless of year: month * 100 + day.
    int BirthdayKey() const { return m_nMonth * 100 + m_nDay; }

    int16_t m_nDay = 0;
    int16_t m_nMonth = 0;
    int16_t m_nYear = 0;
};

// Three 16-bit words: month, day, year.
Archive& operator<<(Archive& ar, const CGenDate& date);
Archive& operator>>(Archive& ar, CGenDate& date);

// Whole years in a number of days (days / 365.25, truncated toward zero).
int YearsFromDays(int32_t days);
// The age in whole years as text; nothing for an age under one year.
std::string FormatAge(int32_t days);

// "January" to "December" for 1 to 12; empty for any other month.
std::string_view LongMonthName(int month);
