/*
 * Lays out the persons line by line under month headings, then prints one page at a time. Paginate
 * records the position of each line and heading and the first person of each page; PrintPage only
 * looks these up, so Paginate must run first and again whenever the persons, the font or the page
 * size change. Both select the base font before measuring, because the column positions depend on
 * text widths.
 */
#include "reports/CBirthdaysReport.h"

#include "document/CKinfolioDoc.h"
#include "platform/UiHost.h"
#include "records/CGenDate.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

namespace {

// The widest date and the widest age the columns leave room for.
constexpr const char* kWidestDate = "MMMMmber 28, 2888";
constexpr const char* kWidestAge = "88";
// Headings are set 1.6 times the base font, two lines high.
constexpr double kHeadingScale = 1.6;

CGenDate BirthDate(const CPerson& person) {
    return CGenDate(person.GetBornText());
}

} // namespace

CBirthdaysReport::CBirthdaysReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportBirthdays)->title);
}

CBirthdaysReport::Columns CBirthdaysReport::MeasureColumns() {
    Columns c{};
    const int gapY = m_nPixPerInchY / 6;
    const int gapX = m_nPixPerInchX / 4;
    c.top = m_rectBody.top + gapY;
    c.bottom = m_rectBody.bottom - gapY;
    c.xDate = m_rectBody.left + 2 * gapX;
    c.xAgeRight = c.xDate + GetTextWidth(kWidestDate) + gapX + GetTextWidth(kWidestAge);
    c.xName = c.xAgeRight + gapX;
    return c;
}

void CBirthdaysReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const Columns c = MeasureColumns();
    const int lh = m_nLineHeight;
    const int two = 2 * lh;

    m_rowY.assign(m_persons.size(), 0);
    m_pageStart.assign(1, 0);
    m_monthY.fill(0);
    m_monthPage.fill(0);

    int pages = 1;
    int lastMonth = 0;
    int y = c.top;
    for (size_t j = 0; j < m_persons.size(); ++j) {
        const int month = BirthDate(*m_persons[j]).m_nMonth;
        // Month 0 never gets a heading, and neither does a month lower than one already headed, so
        // the tables need just one place per month.
        if (month > lastMonth && month <= 12) {
            // With top 100 and line height 20, the first heading stands at 120 and its persons at
            // 160 and 180; the next heading follows at 240.
            y += y > c.top ? two : lh;
            if (y + two > c.bottom) {
                ++pages;
                m_pageStart.push_back(j);
                y = c.top;
            }
            m_monthY[static_cast<size_t>(month)] = y;
            y += two;
            m_monthPage[static_cast<size_t>(month)] = pages;
            lastMonth = month;
        }
        if (y + lh > c.bottom) {
            ++pages;
            m_pageStart.push_back(j);
            y = c.top;
        }
        m_rowY[j] = y;
        y += lh;
    }
    // The closing entry lets page p run from entry p - 1 up to entry p, the last page included.
    m_pageStart.push_back(m_persons.size());
    m_pInfo->SetMaxPage(pages);
}

void CBirthdaysReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const Columns c = MeasureColumns();
    const int page = m_pInfo->m_nCurPage;

    for (int m = 1; m <= 12; ++m) {
        const size_t i = static_cast<size_t>(m);
        // Months without a heading hold page 0 and position 0, so the second test keeps them from
        // matching a current page of 0.
        if (m_monthPage[i] == page && m_monthY[i] > 0) {
            SelectBoldFont(kHeadingScale);
            PutText(c.xDate, m_monthY[i], LongMonthName(m));
            SelectBaseFont();
        }
    }

    // A page past the layout (or before it) is only its frame.
    if (page >= 1 && static_cast<size_t>(page) < m_pageStart.size()) {
        for (size_t j = m_pageStart[static_cast<size_t>(page) - 1];
             j < m_pageStart[static_cast<size_t>(page)]; ++j) {
            const CPerson& person = *m_persons[j];
            const int y = m_rowY[j];
            SelectBaseFont();
            PutText(c.xDate, y, BirthDate(person).FormatLong());
            std::string age = FormatAge(person.AgeInDays(true));
            // The mark follows IsAlive, so it also falls on someone of 100 or more with no death
            // recorded.
            if (!person.IsAlive())
                age += " (d)";
            PutTextRight(c.xAgeRight, y, age);
            PutText(c.xName, y, CNameParts::Canonical(person.m_strName));
        }
    }
    DrawPageFrame(PF_ALL);
}
