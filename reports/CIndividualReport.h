#pragma once
// The individual reports: one page per selected person, a form-like sheet with the name in
// large bold type, sex, dates of birth and death, age, the picture at the top right and five
// framed boxes that grow with what they list: ancestors, siblings, descendents, partners and
// the biography. The page has the footer only, never the header or the border.
//
// Nothing is laid out in advance: each page is worked out from the document when it is drawn.

#include "reports/CReport.h"

#include <string>
#include <vector>

class CIndividualReport : public CReport {
public:
    CIndividualReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void Paginate() override;
    void PrintPage() override;

    // The program's icon, drawn beside the ancestors.
    static constexpr int kIconId = 104;

private:
    struct Geometry {
        int gx, gy;     // a quarter inch across and down
        int x1, xr, xm; // content's left and right edges, and the right-hand boxes' left
        int w5, x3, x4; // a fifth-column, and the second and third fifth-columns' lefts
        int y0;         // the name line and the picture's top
    };
    Geometry Measure() const;

    // A list box's entries and how many lines each takes (an entry wider than the box is
    // broken over lines rather than run past its frame).
    struct Entries {
        std::vector<std::string> texts;
        std::vector<int> lines;
        int total = 0; // lines of all entries
        int shown = 0; // lines drawn: fewer when the page has no room for all
    };
    Entries MakeEntries(std::vector<std::string> texts, int width);
    // Writes the entries from (x, y) one per line within width; the last line left says how
    // many more there are when not all of them fit.
    void PutEntries(const Entries& e, int x, int y, int width);

    void DrawSex(int& y, const CPerson& person, const Geometry& g);
};
