/*
 * Arranges the persons' pictures in rows from left to right, three caption lines under each.
 * Paginate fixes every picture's position and the first person of every page, and PrintPage draws
 * the current page from those arrays. Both work out the size through PrintedRect, so the drawn
 * picture matches the space reserved for it as long as the picture size in Setup stays the same in
 * between.
 */
#include "reports/CMosaicReport.h"

#include "document/CDib.h"
#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"
#include "records/CPathParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

#include <algorithm>

CMosaicReport::CMosaicReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportMosaic)->title);
}

SurfaceRect CMosaicReport::PrintedRect(const CDib& picture) const {
    const SurfaceRect own = picture.GetRect();
    const long long k = Setup().m_nPictureSize;
    long long w = own.Width() * k;
    long long h = own.Height() * k;
    // A picture larger than the body would run off the page: it gets the most room a page
    // has, inside the gaps and above its captions.
    const long long roomW = std::max(1, m_rectBody.Width() - 2 * (m_nPixPerInchX / 4));
    const long long roomH =
        std::max(1, m_rectBody.Height() - 2 * (m_nPixPerInchY / 4) - 3 * m_nLineHeight);
    if (w > roomW || h > roomH) {
        // Compares the two shapes without dividing; the relatively wider one is bound by width. A
        // picture of 1600 by 1200 in a room of 800 by 1000 gives 1600000 > 960000, so it becomes
        // 800 wide and 1200 * 800 / 1600 = 600 high.
        if (w * roomH > h * roomW) {
            h = std::max(1LL, h * roomW / w);
            w = roomW;
        } else {
            w = std::max(1LL, w * roomH / h);
            h = roomH;
        }
    }
    return {0, 0, static_cast<int>(w), static_cast<int>(h)};
}

void CMosaicReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const int gapX = m_nPixPerInchX / 4;
    const int gapY = m_nPixPerInchY / 4;
    const int captions = 3 * m_nLineHeight;
    const size_t n = m_persons.size();

    m_arrX.assign(n, 0);
    m_arrY.assign(n, 0);
    m_arrPageStart.assign(1, 0);
    int pages = 1;
    int x = m_rectBody.left + gapX;
    int y = m_rectBody.top + gapY;
    int rowHeight = 0;
    for (size_t i = 0; i < n; ++i) {
        const CDib* picture = ReportPicture(*m_persons[i]);
        if (!picture)
            continue;
        const SurfaceRect r = PrintedRect(*picture);
        // The first picture of a row passes this test because PrintedRect holds its width to the
        // body less both gaps.
        if (x + r.Width() + gapX > m_rectBody.right) {
            x = m_rectBody.left + gapX;
            y += captions + rowHeight + gapY;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, r.Height());
        // The picture goes to the next page where it would have stood, and the rest of its row
        // follows it there.
        if (y + rowHeight + captions + gapY > m_rectBody.bottom) {
            ++pages;
            m_arrPageStart.push_back(i);
            // Only y starts afresh; x stays, so a picture moved in mid-row keeps its distance from
            // the left edge.
            y = m_rectBody.top + gapY;
        }
        m_arrX[i] = x;
        m_arrY[i] = y;
        x += r.Width() + gapX;
    }
    m_arrPageStart.push_back(n);
    m_pInfo->SetMaxPage(pages);
}

void CMosaicReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const int page = m_pInfo->m_nCurPage;
    const int lh = m_nLineHeight;

    if (page >= 1 && static_cast<size_t>(page) < m_arrPageStart.size()) {
        for (size_t i = m_arrPageStart[static_cast<size_t>(page) - 1];
             i < m_arrPageStart[static_cast<size_t>(page)]; ++i) {
            const int x = m_arrX[i];
            const int y = m_arrY[i];
            // Paginate leaves 0 for a person without a picture, while placed ones stand a gap
            // inside the body.
            if (x == 0 || y == 0)
                continue;
            const CPerson& person = *m_persons[i];
            const CDib* picture = ReportPicture(person);
            if (!picture)
                continue;
            SurfaceRect r = PrintedRect(*picture);
            r = {x, y, x + r.Width(), y + r.Height()};
            picture->DrawScaled(*m_pDC, r);

            const CNameParts name(person.m_strName);
            // The captions start a quarter line below the picture, so the third reaches that far
            // into the gap under the three lines reserved.
            const int ty = y + r.Height() + lh / 4;
            PutText(x, ty, name.m_strFirst);
            PutText(x, ty + lh, name.m_strLast);
            // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on "(" + text.
            std::string file = "(";
            file += CPathParts(person.GetPicture()).m_strName;
            file += ')';
            PutText(x, ty + 2 * lh, file);
        }
    }
    DrawPageFrame(PF_ALL);
}
