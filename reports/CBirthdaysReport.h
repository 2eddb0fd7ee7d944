#pragma once
// The birthdays report: the selected persons one per line under month headings, each with the
// date of birth in words, the age reached on this year's birthday (or at death, marked " (d)")
// and the full name. It keeps the order it is given, meant to be the birthday order, and starts
// a heading whenever the birth month rises.

#include "reports/CReport.h"

#include <array>
#include <cstdint>
#include <vector>

class CBirthdaysReport : public CReport {
public:
    CBirthdaysReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void Paginate() override;
    void PrintPage() override;

private:
    struct Columns {
        int top, bottom; // of the lines on a page
        int xDate;       // headings and dates
        int xAgeRight;   // ages end here
        int xName;
    };
    Columns MeasureColumns();

    std::vector<int> m_rowY;           // top of each person's line
    std::vector<size_t> m_pageStart;   // first person of each page, then the number of persons
    std::array<int, 13> m_monthY{};    // top of each month's heading; 0: no heading
    std::array<int, 13> m_monthPage{}; // the page it stands on
};
