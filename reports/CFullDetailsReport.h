#pragma once
// The full details report: for every selected person a block with the picture on the left and,
// beside it, the name, age, dates of birth and death, the lists of ancestors, partners, siblings
// and descendents and the biography, each list wrapped within the text column. A thin rule
// separates the blocks, which flow down the pages and never split between two of them; only a
// block taller than a whole page is continued, line by line, on the pages that follow.

#include "reports/CReport.h"

#include <cstddef>
#include <string>
#include <vector>

class CFullDetailsReport : public CReport {
public:
    CFullDetailsReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void Paginate() override;
    void PrintPage() override;

private:
    struct Geometry {
        int gapX, gapY; // a sixth of an inch across and down
        int sep;        // the space between two blocks
        int top;        // the first block of a page starts here
        int bottom;     // blocks end a gapY above the body's bottom
        int xLimit;     // lists and biography wrap here
        int xAge, xBorn, xDied;
        int pieceLines; // lines of a block continued over pages, per page
    };
    Geometry Measure() const;
    // Lays out (draw false) or draws the text of person i's block from y, giving the height of
    // its text. Only the lines inside the flow band are drawn.
    int Block(size_t i, int y, const Geometry& g, bool draw);
    // The person's printed picture size, at the picture size of Report Setup, made smaller
    // where it would not fit on a page.
    void ScanPicture(size_t i, const Geometry& g);

    int m_nTextLeft = 0;              // the name and the list labels
    int m_nValueLeft = 0;             // list values start and wrap here
    std::vector<int> m_rowTops;       // top of each person's block on its page
    std::vector<size_t> m_pageStarts; // first person of each page, then the number of persons
    std::vector<int>
        m_pagePieces; // of each page: which page of its first block it shows (0: its first)
    std::vector<int> m_picHeights; // printed picture of each person; 0 for none
    std::vector<int> m_picWidths;
};
