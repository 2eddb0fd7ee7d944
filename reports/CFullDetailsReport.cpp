#include "reports/CFullDetailsReport.h"

#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "platform/CountedProgress.h"
#include "platform/UiHost.h"
#include "records/CGenDate.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

#include <algorithm>
#include <string_view>

namespace {

// The widest label of the lists, in capitals, sets where their values start.
constexpr const char* kWidestLabel = "DESCENDENTS: ";

// The lists of one block in print order, each with its label; a list not shown has no label.
struct BlockLists {
    std::vector<std::string> partners;
    std::vector<CPerson*> children;
    std::vector<CPerson*> siblings;
    struct List {
        const char* label = nullptr;
        std::vector<std::string_view> items;
    };
    List lists[4];
};

void FillLists(const CKinfolioDoc& doc, const CPerson& person, BlockLists& b) {
    doc.FillPartnerText(person.m_strName, b.partners);
    doc.FindRelatives(person.m_strName, &b.children, &b.siblings);
    if (!person.GetAncestors().empty()) {
        b.lists[0].label = "Ancestors:";
        for (const std::string& a : person.GetAncestors())
            b.lists[0].items.push_back(a);
    }
    if (!b.partners.empty()) {
        b.lists[1].label = "Partner(s):";
        for (const std::string& t : b.partners)
            b.lists[1].items.push_back(t);
    }
    // Shown whenever the query finds anyone, the person itself included, so that an only child
    // says so with an empty list.
    if (!b.siblings.empty()) {
        b.lists[2].label = "Siblings:";
        for (const CPerson* s : b.siblings)
            if (s != &person)
                b.lists[2].items.push_back(s->m_strName);
    }
    if (!b.children.empty()) {
        b.lists[3].label = "Descendents:";
        for (const CPerson* c : b.children)
            b.lists[3].items.push_back(c->m_strName);
    }
}

} // namespace

CFullDetailsReport::CFullDetailsReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportFullDetails)->title);
}

CFullDetailsReport::Geometry CFullDetailsReport::Measure() const {
    Geometry g{};
    g.gapX = m_nPixPerInchX / 6;
    g.gapY = m_nPixPerInchY / 6;
    g.sep = m_nPixPerInchY / 12;
    g.top = m_rectBody.top + g.gapY;
    g.bottom = m_rectBody.bottom - g.gapY;
    g.xLimit = m_rectBody.right - g.gapX;
    const int width = m_rectBody.Width();
    g.xAge = m_rectBody.left + width * 3 / 7;
    g.xBorn = m_rectBody.left + width * 4 / 7;
    g.xDied = m_rectBody.left + width * 5 / 6;
    const int lh = std::max<int>(m_nLineHeight, 1);
    g.pieceLines = std::max(1, (g.bottom - g.sep / 2 - (g.top + g.sep / 2)) / lh);
    return g;
}

void CFullDetailsReport::ScanPicture(size_t i, const Geometry& g) {
    const CDib* pic = ReportPicture(*m_persons[i]);
    const SurfaceRect r = pic ? pic->GetRect() : SurfaceRect{};
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const long long k = Setup().m_nPictureSize;
    long long w = r.Width() * k;
    long long h = r.Height() * k;
    // A picture larger than a third of the body across, or than a page down, would push the
    // text off the page or itself run past the bottom: it is printed as large as fits.
    const long long maxW = std::max(1, m_rectBody.Width() / 3);
    const long long maxH = std::max(1, g.bottom - g.top - g.sep);
    if (w > maxW || h > maxH) {
        const double f = std::min(static_cast<double>(maxW) / static_cast<double>(w),
                                  static_cast<double>(maxH) / static_cast<double>(h));
        w = std::max(1LL, static_cast<long long>(static_cast<double>(w) * f));
        h = std::max(1LL, static_cast<long long>(static_cast<double>(h) * f));
    }
    m_picWidths[i] = static_cast<int>(w);
    m_picHeights[i] = static_cast<int>(h);
}

int CFullDetailsReport::Block(size_t i, int y, const Geometry& g, bool draw) {
    const CPerson& person = *m_persons[i];
    const int y0 = y;
    BlockLists b;
    FillLists(*m_pDoc, person, b);
    auto put = [&](int x, int yy, std::string_view text) {
        if (draw && InFlowBand(yy))
            PutText(x, yy, text);
    };
    auto flowWord = [&](int& x, int& yy, std::string_view item) {
        if (draw)
            FlowWord(x, yy, m_nValueLeft, g.xLimit, item);
        else
            MeasureFlowWord(x, yy, m_nValueLeft, g.xLimit, item);
    };
    auto flowText = [&](int& x, int& yy, int xWrap, std::string_view text) {
        if (draw)
            FlowText(x, yy, xWrap, g.xLimit, text);
        else
            MeasureFlowText(x, yy, xWrap, g.xLimit, text);
    };
    auto label = [&](int x, int yy, std::string_view text) {
        if (!draw || !InFlowBand(yy))
            return;
        SelectItalicFont();
        PutText(x, yy, text);
        SelectBaseFont();
    };

    // The name, bold, with the age and the dates on its line. A name too long for the page
    // wraps at the text column's end rather than running off the paper.
    SelectBoldFont(1.0);
    const std::string name = CNameParts::Canonical(person.m_strName);
    int yName = y;
    if (m_nTextLeft + GetTextWidth(name) <= g.xLimit) {
        put(m_nTextLeft, y, name);
    } else {
        int x = m_nTextLeft;
        flowText(x, yName, m_nTextLeft, name);
    }
    SelectBaseFont();
    if (person.m_born.IsKnown()) {
        std::string age = "Age: " + FormatAge(person.AgeInDays(false));
        if (person.m_died.IsKnown())
            age += " (d)";
        put(g.xAge, y, age);
        put(g.xBorn, y, "Born: " + person.m_born.Format());
    }
    if (person.m_died.IsKnown())
        put(g.xDied, y, "Died: " + person.m_died.Format());
    y = yName + m_nLineHeight;

    const int xLabel = m_nTextLeft + g.gapX;
    for (const BlockLists::List& list : b.lists) {
        if (!list.label)
            continue;
        label(xLabel, y, list.label);
        int x = m_nValueLeft;
        for (std::string_view item : list.items) {
            flowWord(x, y, item);
            x += g.gapX;
        }
        y += m_nLineHeight;
    }
    if (!person.m_strBiography.empty()) {
        label(xLabel, y, "Biography:");
        int x = m_nValueLeft;
        flowText(x, y, m_nValueLeft, person.m_strBiography);
        y += m_nLineHeight;
    }
    return y - y0;
}

void CFullDetailsReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const Geometry g = Measure();
    const size_t n = m_persons.size();
    m_rowTops.assign(n, 0);
    m_picHeights.assign(n, 0);
    m_picWidths.assign(n, 0);
    m_pageStarts.assign(1, 0);
    m_pagePieces.assign(1, 0);

    int widest = 0;
    {
        CountedProgress progress(m_pDoc->Host(), "Scanning Pictures...", n);
        for (size_t i = 0; i < n; ++i) {
            progress.Item(i);
            ScanPicture(i, g);
            if (m_picWidths[i] > 0)
                widest = std::max(widest, m_picWidths[i] + g.gapX);
        }
    }
    m_nTextLeft = m_rectBody.left + g.gapX + widest;
    SelectItalicFont();
    m_nValueLeft = m_nTextLeft + GetTextWidth(kWidestLabel);
    SelectBaseFont();

    CountedProgress progress(m_pDoc->Host(), "Laying out pages...", n);
    int pages = 1;
    int y = g.top;
    const int lh = std::max<int>(m_nLineHeight, 1);
    for (size_t i = 0; i < n; ++i) {
        progress.Item(i);
        const int t = Block(i, 0, g, false);
        const int b = std::max(t, m_picHeights[i]) + g.sep;
        if (g.top + b + g.gapY > m_rectBody.bottom) {
            // Taller than a whole page: it starts a page (unless it is the first thing on one)
            // and goes on over as many more as its lines need.
            if (y > g.top) {
                ++pages;
                m_pageStarts.push_back(i);
                m_pagePieces.push_back(0);
            }
            m_rowTops[i] = g.top + g.sep / 2;
            const int lines = (t + lh - 1) / lh;
            const int pieces = (lines + g.pieceLines - 1) / g.pieceLines;
            for (int piece = 1; piece < pieces; ++piece) {
                ++pages;
                m_pageStarts.push_back(i);
                m_pagePieces.push_back(piece);
            }
            y = m_rectBody.bottom; // whatever follows starts a new page
            continue;
        }
        m_rowTops[i] = y + g.sep / 2;
        y += b;
        if (y + g.gapY > m_rectBody.bottom) {
            ++pages;
            m_pageStarts.push_back(i);
            m_pagePieces.push_back(0);
            y = g.top;
            m_rowTops[i] = y + g.sep / 2;
            y += b;
        }
    }
    m_pageStarts.push_back(n);
    m_pInfo->SetMaxPage(pages);
}

void CFullDetailsReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    m_pDC->SetBkMode(SurfaceBkMode::transparent);
    const Geometry g = Measure();
    const int page = m_pInfo->m_nCurPage;

    if (page >= 1 && static_cast<size_t>(page) < m_pageStarts.size()) {
        const size_t first = m_pageStarts[static_cast<size_t>(page) - 1];
        size_t end = m_pageStarts[static_cast<size_t>(page)];
        const int piece = m_pagePieces[static_cast<size_t>(page) - 1];
        // A page in the middle of a block continued over pages holds that block alone.
        if (end == first)
            end = std::min(first + 1, m_persons.size());
        for (size_t i = first; i < end; ++i) {
            const int y = m_rowTops[i];
            const int shown = i == first ? piece : 0;
            if (shown == 0) {
                m_pDC->MoveTo(m_nTextLeft - g.gapX, y - g.sep / 2);
                m_pDC->LineTo(g.xLimit, y - g.sep / 2);
                if (m_picWidths[i] > 0) {
                    if (const CDib* pic = ReportPicture(*m_persons[i])) {
                        const int right = m_nTextLeft - g.gapX;
                        pic->DrawScaled(*m_pDC,
                                        {right - m_picWidths[i], y, right, y + m_picHeights[i]});
                    }
                }
            }
            // Only a block continued over pages has lines outside the band: each of its pages
            // shows the next page's worth.
            SetFlowBand(y, y + g.pieceLines * m_nLineHeight);
            Block(i, y - shown * g.pieceLines * m_nLineHeight, g, true);
            ClearFlowBand();
        }
    }
    m_pDC->SetBkMode(SurfaceBkMode::opaque);
    DrawPageFrame(PF_ALL);
}
