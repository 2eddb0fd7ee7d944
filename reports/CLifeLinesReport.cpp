/*
 * Sets persons out as rows beside a common time scale. Paginate has to run first: one pass over
 * the persons finds the widest name, the earliest and latest year, the top of each row and the
 * start of each page. PrintPage turns these into columns through MeasureColumns, draws the whole
 * grid on every page and adds the rows of the current one. Both select the base font before
 * measuring, since the name and age columns depend on it.
 */
#include "reports/CLifeLinesReport.h"

#include "document/CKinfolioDoc.h"
#include "platform/UiHost.h"
#include "records/CGenDate.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kInterval = 50; // years between grid lines
constexpr SurfacePen kBarPen{10, {255, 0, 0}};
constexpr SurfacePen kLivingPen{1, {0, 0, 255}};

std::string YearLabel(int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", year);
    return text;
}

// A year of 0 or less counts as unknown and changes nothing. Bounds that are still 0 take the
// first known year: 1890 sets both, and 1950 then moves only last.
void Widen(int year, int& first, int& last) {
    if (year <= 0)
        return;
    if (year < first || first <= 0)
        first = year;
    if (year > last || last <= 0)
        last = year;
}

} // namespace

CLifeLinesReport::CLifeLinesReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportLifeLines)->title);
}

int CLifeLinesReport::Columns::X(int year) const {
    // Multiplies before dividing, in 64 bits, to keep precision without overflow. With a width of
    // 1000 and a span of 200 years from 1900, 1950 lands 250 right of xChart, and year 0 far to
    // its left.
    return xChart +
           static_cast<int>(static_cast<long long>(chartWidth) * (year - firstYear) / span);
}

CLifeLinesReport::Columns CLifeLinesReport::MeasureColumns() const {
    Columns c{};
    const int gapX = m_nPixPerInchX / 6;
    c.gapY = m_nPixPerInchY / 6;
    c.xNameRight = m_rectBody.left + gapX + m_nNameWidth;
    c.xAgeRight = c.xNameRight + GetTextWidth("9999");
    c.xChart = c.xAgeRight + (3 * gapX) / 4;
    c.xChartEnd = m_rectBody.right - 2 * gapX;
    c.chartWidth = c.xChartEnd - c.xChart;
    c.firstYear = m_nFirstYear;
    // Must not be 0, as X divides by it and PrintPage by the intervals made from it; both years
    // are 0 until Paginate has run.
    c.span = std::max(m_nLastYear - m_nFirstYear, kInterval);
    c.intervals = c.span / kInterval;
    return c;
}

void CLifeLinesReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const int lh = m_nLineHeight;
    const int gapY = m_nPixPerInchY / 6;

    m_rowY.assign(m_persons.size(), 0);
    m_pageStart.assign(1, 0);
    m_nNameWidth = 0;
    int first = 0;
    int last = 0;
    int pages = 1;
    int y = m_rectBody.top + gapY + lh;
    for (size_t i = 0; i < m_persons.size(); ++i) {
        const CPerson& person = *m_persons[i];
        Widen(CGenDate(person.GetBornText()).m_nYear, first, last);
        Widen(CGenDate(person.GetDiedText()).m_nYear, first, last);
        m_nNameWidth =
            std::max(m_nNameWidth, GetTextWidth(CNameParts::Canonical(person.m_strName)));
        y += lh;
        // A row needs its own line and the bottom gap. One without that room opens the next page,
        // below the line of year labels.
        if (y + lh + gapY > m_rectBody.bottom) {
            ++pages;
            m_pageStart.push_back(i);
            y = m_rectBody.top + gapY + lh;
        }
        m_rowY[i] = y;
    }
    // The closing entry lets PrintPage read page p as the persons from entry p - 1 up to, but not
    // including, entry p: starts of 0, 28 and 57 with 70 persons end in 70.
    m_pageStart.push_back(m_persons.size());
    m_pInfo->SetMaxPage(pages);

    // Ten years of room at either end, then out to whole intervals; a report without a
    // plausible year shows the recent past.
    if (first < 100 || last < 100) {
        first = 1970;
        last = 2010;
    }
    // Years from 1893 to 1987 widen to 1883 and 1997, then to 1850 and 2000. The default of 1970
    // to 2010 comes out as 1950 to 2050.
    first -= 10;
    last += 10;
    first -= first % kInterval;
    if (last % kInterval != 0)
        last = last - last % kInterval + kInterval;
    if (last < first + kInterval)
        last = first + kInterval;
    m_nFirstYear = first;
    m_nLastYear = last;
}

void CLifeLinesReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const Columns c = MeasureColumns();
    const int lh = m_nLineHeight;
    const int page = m_pInfo->m_nCurPage;

    const int yTop = m_rectBody.top + c.gapY;
    const int step = c.chartWidth / c.intervals;
    int x = c.xChart;
    for (int year = m_nFirstYear; year <= m_nLastYear; year += kInterval, x += step) {
        PutTextCentered(x, yTop, YearLabel(year));
        m_pDC->MoveTo(x, yTop);
        m_pDC->LineTo(x, m_rectBody.bottom - c.gapY);
    }

    // Here m_bGeneticOnly decides whether the current person's name is set in bold.
    const bool markCurrent = Setup().m_peopleDlg.m_bGeneticOnly;
    const std::string& current = m_pDoc->m_current.GetName();

    if (page >= 1 && static_cast<size_t>(page) < m_pageStart.size()) {
        for (size_t i = m_pageStart[static_cast<size_t>(page) - 1];
             i < m_pageStart[static_cast<size_t>(page)]; ++i) {
            const CPerson& person = *m_persons[i];
            const int y = m_rowY[i];
            SelectBaseFont();
            if (markCurrent && person.m_strName == current)
                SelectBoldFont(1.0);
            PutTextRight(c.xNameRight, y, CNameParts(person.m_strName).FormatFirstInitialLast());
            SelectBaseFont();
            const std::string age = FormatAge(person.AgeInDays(false));
            // The type of the age follows IsAlive, while the bar below follows died.IsKnown().
            if (person.IsAlive()) {
                PutTextRight(c.xAgeRight, y, age);
            } else {
                SelectBoldFont(1.0);
                PutTextRight(c.xAgeRight, y, age);
                SelectBaseFont();
            }

            const CGenDate died(person.GetDiedText());
            const int xBirth = c.X(CGenDate(person.GetBornText()).m_nYear);
            const int xDeath = c.X(died.m_nYear);
            const int yMid = y + lh / 2;
            // An unknown year of 0 falls left of the chart and gets no letter. The letters are
            // tested separately, so a death can be marked without a birth, but the line needs a
            // birth to start from.
            if (xBirth > c.xChart)
                PutTextCentered(xBirth, y, "B");
            if (xDeath > c.xChart)
                PutTextCentered(xDeath, y, "D");
            if (xBirth > c.xChart) {
                const bool known = died.IsKnown();
                const SurfacePen previous = m_pDC->SelectPen(known ? kBarPen : kLivingPen);
                m_pDC->MoveTo(xBirth, yMid);
                // Without a known death the line runs one interval on, stopping at the chart's
                // end: a birth at 1600 with a step of 333 and an end at 1800 stops at 1800.
                m_pDC->LineTo(known ? xDeath : std::min(c.xChartEnd, xBirth + step), yMid);
                m_pDC->SelectPen(previous);
            }
        }
    }
    DrawPageFrame(PF_ALL);
}
