#pragma once
// The mosaic of pictures: the selected persons' pictures side by side in rows, in the selected
// order, each with the first name, the last name and the picture's file name under it, over as
// many pages as needed. Persons without a picture that can be drawn leave no gap.

#include "reports/CReport.h"

#include <cstddef>
#include <vector>

class CDib;

class CMosaicReport : public CReport {
public:
    CMosaicReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void Paginate() override;
    void PrintPage() override;

private:
    // The picture as printed: its own pixels times the picture size, made smaller (keeping its
    // proportions) only where it would not fit a page with its captions.
    SurfaceRect PrintedRect(const CDib& picture) const;

    std::vector<int> m_arrX; // top-left of each person's picture; 0: not in the report
    std::vector<int> m_arrY;
    std::vector<size_t> m_arrPageStart; // first person of each page, then the number of persons
};
