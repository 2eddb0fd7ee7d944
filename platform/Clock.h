#pragma once
// "Today" for ages and the living-person test. Tests set it; everyone else reads the local date.

namespace clock_today {

struct LocalDate {
    int year;  // with century
    int month; // 1..12
    int day;   // 1..31
};

LocalDate Today();

// Fixes "today" until ClearToday() is called.
void SetToday(LocalDate d);
void ClearToday();

} // namespace clock_today
