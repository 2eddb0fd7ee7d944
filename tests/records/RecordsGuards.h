/*
 * Each guard changes one setting when built and undoes it when destroyed, so it must be a named
 * local that outlives the code depending on it.
 */
#pragma once
// Program-wide settings that a test changes, put back when the test ends.

#include "platform/Clock.h"
#include "records/CGenDate.h"
#include "records/CPerson.h"

struct DateOrderGuard {
    explicit DateOrderGuard(bool alt) : saved(g_bAltDateOrder) { g_bAltDateOrder = alt; }
    ~DateOrderGuard() { g_bAltDateOrder = saved; }
    bool saved;
};

struct SortOrderGuard {
    explicit SortOrderGuard(int16_t key) : saved(g_nSortOrder) { g_nSortOrder = key; }
    ~SortOrderGuard() { g_nSortOrder = saved; }
    int16_t saved;
};

// Keeps no earlier date: its end clears the set day.
struct TodayGuard {
    explicit TodayGuard(clock_today::LocalDate d) { clock_today::SetToday(d); }
    ~TodayGuard() { clock_today::ClearToday(); }
};
