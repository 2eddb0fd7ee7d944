#include "records/CGenDate.h"

#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

bool g_bAltDateOrder = false;

namespace {

// Index 0 is the unknown month; February always allows the 29th.
constexpr std::array<int, 13> kDaysInMonth = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<std::string_view, 13> kMonthWords = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr std::array<std::string_view, 13> kLongMonths = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

constexpr std::array<std::string_view, 13> kShortMonths = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Larger than any valid part, small enough that the checks below never overflow. A number with
// more digits stops growing here and so fails the range checks instead of wrapping round.
constexpr long kScanLimit = 1'000'000;

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal number the way the C runtime's "%d" does: leading white space, an optional
// sign, then digits up to the first non-digit. False when there is no digit.
bool ScanInt(std::string_view s, size_t& pos, long& value) {
    size_t i = pos;
    while (i < s.size() && IsCSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return false;
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), kScanLimit);
    value = negative ? -v : v;
    pos = i;
    return true;
}

// "%d/%d/%d" and shorter: reads as many numbers as fit, the rest stay as they were.
void ScanSlashed(std::string_view s, std::initializer_list<long*> fields) {
    size_t pos = 0;
    bool first = true;
    for (long* field : fields) {
        if (!first) {
            if (pos >= s.size() || s[pos] != '/')
                return;
            ++pos;
        }
        first = false;
        if (!ScanInt(s, pos, *field))
            return;
    }
}

// Month words are matched without regard to ASCII letter case, so that a plain ASCII text needs
// no upper-cased copy; a text beyond ASCII is upper-cased first (see ScanWords).
int MonthWord(std::string_view token) {
    if (token.size() != 3)
        return 0;
    char upper[3];
    for (size_t i = 0; i < 3; ++i) {
        const char c = token[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (int m = 1; m <= 12; ++m)
        if (std::string_view(upper, 3) == kMonthWords[m])
            return m;
    return 0;
}

// The next blank-separated word of rest, which moves past it; empty when none is left.
std::string_view NextToken(std::string_view& rest) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    return token;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The word form: '12 MAR 1850', 'ABT 1850', 'BET 1850 AND 1860'. The words are those of the
// upper-cased text; for ASCII text upper-casing changes no word's bounds and no number, so the
// text's own words serve.
void ScanWords(std::string_view text, long& day, long& month, long& year) {
    std::string upper;
    std::string_view rest = text;
    if (!IsAscii(text)) {
        upper = text::ToUpper(text);
        rest = upper;
    }
    for (std::string_view token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
        if (int m = MonthWord(token)) {
            month = m;
            // Whatever follows the month word is the year, even '12' in 'MAR 12 1850'.
            const std::string_view next = NextToken(rest);
            if (!next.empty()) {
                size_t pos = 0;
                ScanInt(next, pos, year);
            }
            return;
        }
        size_t pos = 0;
        ScanInt(token, pos, day);
    }

    // No month: the year is the first number, found by its first non-zero digit, so a sign or a
    // qualifier in front of it ('ABT', '-') is passed over.
    day = 0;
    const size_t digit = text.find_first_of("123456789");
    if (digit != std::string_view::npos) {
        size_t pos = digit;
        ScanInt(text, pos, year);
    }
}

bool IsNamedMonth(int month) {
    return month >= 1 && month <= 12;
}

} // namespace

CGenDate::CGenDate(std::string_view text) {
    Parse(text);
}

bool CGenDate::Parse(std::string_view text) {
    // The text ends at a terminator, as it always did.
    text = text.substr(0, text.find('\0'));
    if (text.empty()) {
        *this = CGenDate();
        return true;
    }

    long day = 0;
    long month = 0;
    long year = 0;
    const auto slashes = std::count(text.begin(), text.end(), '/');
    if (slashes == 0) {
        ScanWords(text, day, month, year);
    } else if (slashes == 1) {
        ScanSlashed(text, {&month, &year});
        if (month < 1 || month > 12)
            return false;
    } else {
        if (g_bAltDateOrder)
            ScanSlashed(text, {&day, &month, &year});
        else
            ScanSlashed(text, {&month, &day, &year});
        if (month < 1 || month > 12 || day < 1)
            return false;
    }

    if (year >= 1 && year <= 99)
        year += 1900;
    if (year == 0 && (month != 0 || day != 0))
        return false;
    if (year < 0 || year > 2049)
        return false;
    if (month < 0 || month > 12)
        return false;
    if (day < 0 || day > kDaysInMonth[static_cast<size_t>(month)])
        return false;

    m_nDay = static_cast<int16_t>(day);
    m_nMonth = static_cast<int16_t>(month);
    m_nYear = static_cast<int16_t>(year);
    return true;
}

std::string CGenDate::Format() const {
    using std::to_string;
    if (m_nDay != 0) {
        if (g_bAltDateOrder)
            return to_string(m_nDay) + "/" + to_string(m_nMonth) + "/" + to_string(m_nYear);
        return to_string(m_nMonth) + "/" + to_string(m_nDay) + "/" + to_string(m_nYear);
    }
    if (m_nMonth != 0)
        return to_string(m_nMonth) + "/" + to_string(m_nYear);
    if (m_nYear != 0)
        return to_string(m_nYear);
    return std::string();
}

// The named forms leave out a month that has no name (only a damaged file holds one) rather
// than reading past the table of names.
std::string CGenDate::FormatGedcom() const {
    std::string out;
    auto add = [&out](std::string_view part) {
        if (!out.empty())
            out += ' ';
        out += part;
    };
    if (IsNamedMonth(m_nMonth)) {
        if (m_nDay != 0)
            add(std::to_string(m_nDay));
        add(kShortMonths[static_cast<size_t>(m_nMonth)]);
    }
    if (m_nYear != 0)
        add(std::to_string(m_nYear));
    return out;
}

std::string CGenDate::FormatLong() const {
    std::string out;
    if (IsNamedMonth(m_nMonth)) {
        out += kLongMonths[static_cast<size_t>(m_nMonth)];
        if (m_nDay != 0) {
            // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on " " + to_string() when
            // optimising.
            out += ' ';
            out += std::to_string(m_nDay);
        }
        if (m_nYear != 0)
            out += ", ";
    }
    if (m_nYear != 0)
        out += std::to_string(m_nYear);
    return out;
}

std::string CGenDate::FormatYear() const {
    return m_nYear != 0 ? std::to_string(m_nYear) : std::string();
}

int32_t CGenDate::DayNumber() const {
    int32_t n = int32_t{m_nYear} * 366;
    if (m_nMonth == 0)
        return n + 183;
    // Months past December (a damaged file) count as December, so the sum stays in the table.
    for (int m = 1; m < m_nMonth && m <= 12; ++m)
        n += kDaysInMonth[static_cast<size_t>(m)];
    return n + (m_nDay != 0 ? m_nDay : 15);
}

void CGenDate::SetToday() {
    const clock_today::LocalDate today = clock_today::Today();
    m_nDay = static_cast<int16_t>(today.day);
    m_nMonth = static_cast<int16_t>(today.month);
    m_nYear = static_cast<int16_t>(today.year);
}

Archive& operator<<(Archive& ar, const CGenDate& date) {
    ar.WriteWord(static_cast<uint16_t>(date.m_nMonth));
    ar.WriteWord(static_cast<uint16_t>(date.m_nDay));
    ar.WriteWord(static_cast<uint16_t>(date.m_nYear));
    return ar;
}

Archive& operator>>(Archive& ar, CGenDate& date) {
    date.m_nMonth = static_cast<int16_t>(ar.ReadWord());
    date.m_nDay = static_cast<int16_t>(ar.ReadWord());
    date.m_nYear = static_cast<int16_t>(ar.ReadWord());
    return ar;
}

int YearsFromDays(int32_t days) {
    return static_cast<int>(std::trunc(static_cast<float>(days) / 365.25f));
}

std::string FormatAge(int32_t days) {
    const int years = YearsFromDays(days);
    return years != 0 ? std::to_string(years) : std::string();
}

std::string_view LongMonthName(int month) {
    return month >= 1 && month <= 12 ? kLongMonths[static_cast<size_t>(month)] : std::string_view();
}
