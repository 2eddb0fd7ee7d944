/*
 * Draws one sheet per selected person, the page number serving as the index into m_persons, so
 * Paginate just sets the page count. PrintPage writes name, sex, dates and age from the top down,
 * then settles the boxes before drawing any of them: relatives, partners and biography become line
 * counts, the layout lambda turns the counts into edges, and a loop lowers the counts until the
 * lowest frame fits the body. Measuring uses the font selected at the time, so each change to
 * italic or bold is followed by a return to the base font.
 */
#include "reports/CIndividualReport.h"

#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "platform/UiHost.h"
#include "records/CGenDate.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

#include <algorithm>

namespace {

constexpr SurfaceColor kBlack{0, 0, 0};

// Lines a box reserves for n lines of entries: three more below them, and never fewer than
// its minimum.
int BoxLines(int n, int minimum) {
    // The added line is the heading's, as callers count from the heading's top. With a minimum of
    // 5, two entries give max(5, 5) + 1 = 6 lines and six give max(9, 5) + 1 = 10.
    return std::max(n + 3, minimum) + 1;
}

std::string DateText(const CGenDate& date) {
    return "  " + (date.IsKnown() ? date.Format() : std::string("n/a"));
}

} // namespace

CIndividualReport::CIndividualReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportIndividuals)->title);
}

CIndividualReport::Geometry CIndividualReport::Measure() const {
    Geometry g{};
    g.gx = m_nPixPerInchX / 4;
    g.gy = m_nPixPerInchY / 4;
    g.x1 = m_rectBody.left + g.gx;
    g.xr = m_rectBody.right - g.gx;
    g.xm = (g.x1 + g.xr) / 2;
    // Five columns share four gaps. With x1 at 100, xr at 1100 and gx 25, w5 is (1000 - 100) / 5 =
    // 180, x3 is 305 and x4 is 510, while xm is the plain middle, 600.
    g.w5 = (g.xr - g.x1 - 4 * g.gx) / 5;
    g.x3 = g.x1 + g.w5 + g.gx;
    g.x4 = g.x3 + g.w5 + g.gx;
    g.y0 = m_rectBody.top + g.gy + 2 * m_nLineHeight;
    return g;
}

void CIndividualReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    m_pInfo->SetMaxPage(static_cast<int>(m_persons.size()));
}

// Wrapping is measured in the font selected now, so that must be the font PutEntries draws with.
// An entry too wide is flowed from one line above 0, because the flow first moves down; y then
// ends at the top of the last line, and 2 * lh means three lines.
CIndividualReport::Entries CIndividualReport::MakeEntries(std::vector<std::string> texts,
                                                          int width) {
    Entries e;
    e.texts = std::move(texts);
    const int lh = std::max<int>(m_nLineHeight, 1);
    for (const std::string& t : e.texts) {
        int lines = 1;
        if (GetTextWidth(t) > width) {
            int x = 0, y = -m_nLineHeight;
            MeasureFlowWord(x, y, 0, width, t);
            lines = std::max(1, y / lh + 1);
        }
        e.lines.push_back(lines);
        e.total += lines;
    }
    e.shown = e.total;
    return e;
}

void CIndividualReport::PutEntries(const Entries& e, int x, int y, int width) {
    int used = 0;
    for (size_t i = 0; i < e.texts.size(); ++i) {
        const bool cut = e.shown < e.total;
        // A cut list keeps its last line for the count, and an entry that would need that line is
        // left out whole with all after it. Five one-line entries with shown at 3 give two entries
        // and "(3 more)"; with shown at 0 nothing is written.
        if (cut && used + e.lines[i] > e.shown - 1) {
            if (e.shown > 0)
                PutText(x, y, "(" + std::to_string(e.texts.size() - i) + " more)");
            return;
        }
        if (e.lines[i] == 1) {
            PutText(x, y, e.texts[i]);
        } else {
            // Starting a line higher lets the word's first move down land on this line.
            int xx = x, yy = y - m_nLineHeight;
            FlowWord(xx, yy, x, x + width, e.texts[i]);
        }
        y += e.lines[i] * m_nLineHeight;
        used += e.lines[i];
    }
}

// Leaves y one and a half lines lower for the caller, which places the dates from there. Both
// circles are drawn at full size, then the rectangles shrink by a quarter of the ascent on each
// side and one is filled: an ascent of 12 gives a dot of 6. Any m_nSex other than 0 marks M.
void CIndividualReport::DrawSex(int& y, const CPerson& person, const Geometry& g) {
    const int a = m_nAscent;
    y += m_nLineHeight / 2 + m_nLineHeight;
    SurfaceRect c1{g.x4, y, g.x4 + a, y + a};
    SurfaceRect c2{g.x4 + 3 * a, y, g.x4 + 4 * a, y + a};
    PutText(c1.right + 8, y, "M");
    PutText(c2.right + 8, y, "F");
    m_pDC->Ellipse(c1);
    m_pDC->Ellipse(c2);
    for (SurfaceRect* c : {&c1, &c2})
        *c = {c->left + a / 4, c->top + a / 4, c->right - a / 4, c->bottom - a / 4};
    const SurfaceBrush previous = m_pDC->SelectBrush(SurfaceBrush{kBlack});
    m_pDC->Ellipse(person.m_nSex != 0 ? c1 : c2);
    m_pDC->SelectBrush(previous);
}

void CIndividualReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    const int page = m_pInfo->m_nCurPage;
    if (page < 1 || static_cast<size_t>(page) > m_persons.size())
        return;
    CPerson& person = *m_persons[static_cast<size_t>(page) - 1];
    const Geometry g = Measure();
    const int lh = m_nLineHeight;
    SelectBaseFont();
    m_pDC->SetBkMode(SurfaceBkMode::transparent);

    // Relatives and picture first: the picture's width leaves the name its room.
    std::vector<CPerson*> children, siblings;
    m_pDoc->FindRelatives(person.m_strName, &children, &siblings);
    std::vector<std::string> partnerLines;
    m_pDoc->FillPartnerText(person.m_strName, partnerLines);
    const CDib* pic = ReportPicture(person);
    const SurfaceRect picRect = pic ? pic->GetRect() : SurfaceRect{};
    if (picRect.Width() <= 0 || picRect.Height() <= 0)
        pic = nullptr; // nothing to scale: drawn as a person without a picture
    const int k = Setup().m_nPictureSize;

    // Name: large and bold; a name too long for the line is set smaller rather than run off
    // the page.
    int y = g.y0;
    const std::string name = CNameParts::Canonical(person.m_strName);
    double scale = 2.0;
    SelectBoldFont(scale);
    const int nameRoom = g.xr - g.x1;
    // Each pass shrinks by at least five per cent and at most by half. A name 800 wide in a room
    // of 600 takes the factor 0.95 * 600 / 800 = 0.7125, so 2.0 becomes 1.425. The loop also ends
    // once the scale is 0.25 or less, whatever the width.
    for (int w = GetTextWidth(name); w > nameRoom && scale > 0.25; w = GetTextWidth(name)) {
        scale *= std::max(0.5, 0.95 * nameRoom / w);
        SelectBoldFont(scale);
    }
    PutText(g.x1, y, name);
    SelectBaseFont();

    y += 2 * lh;
    m_pDC->MoveTo(g.x1, y + 3);
    m_pDC->LineTo(g.xm, y + 3);

    DrawSex(y, person, g);

    y += lh / 2;
    int x = g.x1;
    FlowText(x, y, g.x1, g.x1 + g.w5, "Born: ");
    DrawTextBox(x, y, g.x1 + g.w5, 1, DateText(person.m_born));
    x = g.x3;
    FlowText(x, y, g.x3, g.x3 + g.w5, "Died: ");
    DrawTextBox(x, y, g.x3 + g.w5, 1, DateText(person.m_died));

    std::string age = "Age: ";
    if (person.m_born.IsKnown()) {
        age += FormatAge(person.AgeInDays(false));
        if (person.m_died.IsKnown())
            age += " (d)";
    } else {
        age += "n/a";
    }
    SelectItalicFont();
    PutText(g.x4, y + lh / 2, age);
    SelectBaseFont();

    y += 3 * lh;
    const int yA = y;
    m_pDC->DrawIcon(g.x4, yA + lh, kIconId);

    // The boxes' entries, measured in the base font.
    const int leftWidth = g.x3 + g.w5 - 8 - (g.x1 + 8);
    // Both widths stay 8 units inside the frame on either side, matching the + 8 at which the
    // entries are placed.
    const int rightWidth = g.xr - 8 - (g.xm + 8);
    Entries ancestors = MakeEntries(person.GetAncestors(), leftWidth);
    std::vector<std::string> siblingNames;
    // Compared by address, so just this very record is left out, not another person of the same
    // name.
    for (const CPerson* s : siblings)
        if (s != &person)
            siblingNames.push_back(s->m_strName);
    // The person's own place in its sibling list still counts towards the box's height.
    const int selfLine = static_cast<int>(siblings.size() - siblingNames.size());
    Entries sibs = MakeEntries(std::move(siblingNames), leftWidth);
    std::vector<std::string> childNames;
    for (const CPerson* c : children)
        childNames.push_back(c->m_strName);
    Entries kids = MakeEntries(std::move(childNames), leftWidth);
    Entries partners = MakeEntries(std::move(partnerLines), rightWidth);
    const int bioLeft = g.xm + 8;
    const int bioLimit = g.xr - 8 - g.gx;
    int bioLines = 0;
    if (!person.m_strBiography.empty()) {
        int bx = bioLeft, by = 0;
        // by ends at the top of the last line: four line heights down means five lines. The limits
        // must equal those of the drawing call, or the count would not match the text.
        MeasureFlowText(bx, by, bioLeft, bioLimit, person.m_strBiography);
        bioLines = by / std::max(lh, 1) + 1;
    }
    int bioShown = bioLines;

    // The box geometry for the lines shown. A sheet too tall for the page shows fewer lines of
    // its longest lists, each cut list saying how many it leaves out.
    SurfaceRect picBox{};
    int aBottom = 0, sTop = 0, row2 = 0, dTop = 0, row3 = 0;
    // Has to run again after any shown count changes. A row ends at the lowest point of what
    // stands in it, so frames side by side end level, and the next row starts two lines further
    // down.
    auto layout = [&] {
        aBottom = BoxLines(ancestors.shown, 5) * lh + yA;
        picBox = {};
        if (pic) {
            long long pw = static_cast<long long>(picRect.Width()) * k;
            long long ph = static_cast<long long>(picRect.Height()) * k;
            // Size 1 is fitted, not multiplied: the picture reaches from the name line to the
            // bottom of the ancestors box. With 600 units there, one of 200 by 300 becomes 400 by
            // 600.
            if (k == 1) {
                ph = std::max(aBottom - g.y0, 1);
                pw = ph * picRect.Width() / picRect.Height();
            }
            // Never wider than the right half, nor taller than half the page below the name.
            const long long maxW = std::max(1, g.xr - g.xm);
            const long long maxH = std::max({1, aBottom - g.y0, (m_rectBody.bottom - g.y0) / 2});
            if (pw > maxW || ph > maxH) {
                // The smaller ratio meets both limits and keeps the proportions: 900 by 600 within
                // 450 by 400 takes 0.5 and becomes 450 by 300.
                const double f = std::min(static_cast<double>(maxW) / static_cast<double>(pw),
                                          static_cast<double>(maxH) / static_cast<double>(ph));
                pw = std::max(1LL, static_cast<long long>(static_cast<double>(pw) * f));
                ph = std::max(1LL, static_cast<long long>(static_cast<double>(ph) * f));
            }
            picBox = {g.xr - static_cast<int>(pw), g.y0, g.xr, g.y0 + static_cast<int>(ph)};
        }
        aBottom = std::max(aBottom, g.y0 + picBox.Height());
        sTop = aBottom + 2 * lh;
        const int sBottom = BoxLines(sibs.shown + selfLine, 8) * lh + sTop;
        const int ptBottom = BoxLines(partners.shown, 5) * lh + sTop;
        row2 = std::max(sBottom, ptBottom);
        dTop = row2 + 2 * lh;
        const int dBottom = BoxLines(kids.shown, 8) * lh + dTop;
        // The biography needs its lines plus two. Five lines take 7 line heights, within the 9
        // that the descendents box has at least, so it can stretch the row only from its eighth
        // line on.
        const int yb = dTop + lh + std::max(bioShown - 1, 0) * lh;
        const int bBottom = std::max(dTop + lh, yb) + 2 * lh;
        row3 = std::max(dBottom, bBottom);
    };
    layout();
    // The 3 is how far the frames reach below row3. Each pass takes one line from the longest
    // list, the earliest in the braces on a tie: with 12 lines of children and 9 of ancestors as
    // the longest, the children drop to 9 before the ancestors lose one. A cut may leave row3
    // unchanged while a neighbouring box is taller, so passes go on until the sheet fits or all
    // five counts are 0, when only the minimum heights remain.
    while (row3 + 3 > m_rectBody.bottom) {
        int* longest = nullptr;
        for (int* shown : {&ancestors.shown, &sibs.shown, &kids.shown, &partners.shown, &bioShown})
            if (*shown > 0 && (!longest || *shown > *longest))
                longest = shown;
        if (!longest)
            break;
        --*longest;
        layout();
    }

    auto heading = [&](int hx, int hy, const char* text) {
        SelectItalicFont();
        PutText(hx, hy, text);
        SelectBaseFont();
    };
    heading(g.x1, yA, "Ancestors: ");
    m_pDC->FrameRect({g.x1, yA + lh - 3, g.x3 + g.w5, aBottom + 3}, kBlack);
    PutEntries(ancestors, g.x1 + 8, yA + lh, leftWidth);

    heading(g.x1, sTop, "Siblings:");
    m_pDC->FrameRect({g.x1, sTop + lh - 3, g.x3 + g.w5, row2 + 3}, kBlack);
    PutEntries(sibs, g.x1 + 8, sTop + lh, leftWidth);

    heading(g.x1, dTop, "Descendents:");
    m_pDC->FrameRect({g.x1, dTop + lh - 3, g.x3 + g.w5, row3 + 3}, kBlack);
    PutEntries(kids, g.x1 + 8, dTop + lh, leftWidth);

    if (pic)
        pic->DrawScaled(*m_pDC, picBox);

    heading(g.xm, sTop, "Partners:");
    m_pDC->FrameRect({g.xm, sTop + lh - 3, g.xr, row2 + 3}, kBlack);
    PutEntries(partners, g.xm + 8, sTop + lh, rightWidth);

    heading(g.xm, dTop, "Biography:");
    m_pDC->FrameRect({g.xm, dTop + lh - 3, g.xr, row3 + 3}, kBlack);
    if (bioShown > 0) {
        int bx = bioLeft, by = dTop + lh;
        // The band lets through the first bioShown lines; a cut biography simply ends there,
        // without a count. It is cleared so that it does not limit text flowed later.
        SetFlowBand(dTop + lh, dTop + lh + bioShown * lh);
        FlowText(bx, by, bioLeft, bioLimit, person.m_strBiography);
        ClearFlowBand();
    }

    m_pDC->SetBkMode(SurfaceBkMode::opaque);
    DrawPageFrame(PF_FOOTER);
}
