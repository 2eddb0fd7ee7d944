/*
 * Gives the local calendar date, unless SetToday() has put a fixed one in its place.
 */
#include "platform/Clock.h"

#include <ctime>
#include <optional>

namespace clock_today {
namespace {
std::optional<LocalDate> g_fixed;
}

LocalDate Today() {
    if (g_fixed)
        return *g_fixed;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0.
    return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void SetToday(LocalDate d) { g_fixed = d; }
void ClearToday() { g_fixed.reset(); }

} // namespace clock_today
