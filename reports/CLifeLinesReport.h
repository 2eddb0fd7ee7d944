#pragma once
// The life lines report: one row per selected person on a common time scale, the name and age at
// the left and, to the right, a bar from the year of birth to the year of death marked "B" and
// "D", or for a person without a death year a thin line reaching one interval of the scale to the
// right of the birth. Grid lines every 50 years, labelled at the top, run down every page.

#include "reports/CReport.h"

#include <cstddef>
#include <vector>

class CLifeLinesReport : public CReport {
public:
    CLifeLinesReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void Paginate() override;
    void PrintPage() override;

    // The time scale Paginate chose: multiples of 50, the last at least 50 after the first.
    int FirstYear() const { return m_nFirstYear; }
    int LastYear() const { return m_nLastYear; }

private:
    struct Columns {
        int gapY;
        int xNameRight; // names end here
        int xAgeRight;  // ages end here
        int xChart;     // the scale runs from here
        int xChartEnd;  // to here
        int chartWidth;
        int firstYear;
        int span;      // years
        int intervals; // of 50 years
        int X(int year) const;
    };
    Columns MeasureColumns() const;

    int m_nNameWidth = 0; // the widest full name among the persons, in the base font
    int m_nFirstYear = 0;
    int m_nLastYear = 0;
    std::vector<int> m_rowY;         // top of each person's row
    std::vector<size_t> m_pageStart; // first person of each page, then the number of persons
};
