#include "reports/CDescendentsReport.h"

#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "platform/CountedProgress.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

// The partner's name of a partnership text "Name: began to ended": the text before its first
// colon, or the whole text when there is none (or it comes first).
std::string_view PartnerName(std::string_view text) {
    const size_t colon = text.find(':');
    return colon != std::string_view::npos && colon > 0 ? text.substr(0, colon) : text;
}

} // namespace

CDescendentsReport::CDescendentsReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportDescendents)->title);
}

CDescendentsReport::Geometry CDescendentsReport::Measure() const {
    Geometry g{};
    g.top = m_rectBody.top + m_nPixPerInchY / 6;
    g.bottom = m_rectBody.bottom - m_nPixPerInchY / 6;
    g.step = m_nLineHeight + m_nLineHeight / 4;
    g.x0 = m_rectBody.left + m_nPixPerInchX / 3;
    // A sixth of an inch by the vertical resolution, as the outline has always been indented.
    g.indent = m_nPixPerInchY / 6;
    return g;
}

void CDescendentsReport::Append(CPerson* p, int generation, bool partner) {
    p->SetGeneration(generation);
    m_persons.push_back(p);
    CDescendentRow row;
    row.m_bPartner = partner;
    row.m_nGeneration = generation;
    m_rows.push_back(row);
}

void CDescendentsReport::SelectPersons() {
    m_persons.clear();
    m_rows.clear();
    for (auto& entry : m_pDoc->m_mapPersons) {
        entry.value->SetTag(0);
        entry.value->SetOrder(0);
    }
    const std::string& currentName = m_pDoc->m_current.m_strName;
    CPerson* current = currentName.empty() ? nullptr : m_pDoc->LookupPerson(currentName);
    if (!current)
        return;
    Append(current, 0, false);

    const ChildrenMap children = BuildChildrenMap();
    m_nDescendantGens = static_cast<int16_t>(ListDescendents(current, 0, children));
    FindPassLines();
}

// The depth is at most kMaxDepth, so the recursion is as well.
int CDescendentsReport::ListDescendents(CPerson* p, int d, const ChildrenMap& children) {
    if (d >= kMaxDepth)
        return d;
    int result = d;
    const int next = d + 1;

    std::vector<std::string> partners;
    m_pDoc->FillPartnerText(p->m_strName, partners);
    for (const std::string& text : partners) {
        const std::string_view name = PartnerName(text);
        if (name.empty())
            continue;
        if (CPerson* q = m_pDoc->LookupPerson(name))
            Append(q, next, true);
    }

    const auto found = children.find(p);
    if (found == children.end())
        return result;
    const CPeopleSelectDlg& c = Setup().m_peopleDlg;
    for (CPerson* child : found->second) {
        if (child->GetTag() > 0)
            continue;
        if (c.m_bGeneticOnly && c.m_nDescendantLimit < next)
            continue;
        Append(child, next, false);
        result = std::max(result, ListDescendents(child, next, children));
    }
    return result;
}

void CDescendentsReport::FindPassLines() {
    // Walking back from the end, nearest[k] is the first later row of generation k. A line at
    // depth v passes through a row when the first later row of generation v + 1 or less is of
    // generation v + 1 exactly: a later sibling of the branch the row is in.
    constexpr size_t kLevels = kMaxDepth + 2;
    std::array<size_t, kLevels> nearest;
    nearest.fill(SIZE_MAX);
    for (size_t e = m_rows.size(); e-- > 0;) {
        CDescendentRow& row = m_rows[e];
        const int g = std::clamp(row.m_nGeneration, 0, static_cast<int>(kLevels) - 1);
        row.m_passLines = 0;
        size_t shallower = SIZE_MAX; // the first later row of generation v or less
        for (int v = 0; v < g; ++v) {
            shallower = std::min(shallower, nearest[static_cast<size_t>(v)]);
            if (nearest[static_cast<size_t>(v) + 1] < shallower)
                row.m_passLines |= uint32_t{1} << v;
        }
        nearest[static_cast<size_t>(g)] = e;
    }
}

void CDescendentsReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    m_pageStarts.assign(1, 0);
    SelectBaseFont();
    const Geometry g = Measure();
    int pages = 1;
    int y = g.top;
    CountedProgress progress(m_pDoc->Host(), "Laying out pages...", m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        progress.Item(i);
        y += g.step;
        if (y > g.bottom) {
            ++pages;
            m_pageStarts.push_back(i);
            y = g.top;
        }
        m_rows[i].m_nTop = y;
    }
    m_pageStarts.push_back(m_rows.size());
    m_pInfo->SetMaxPage(pages);
}

void CDescendentsReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    m_pDC->SetBkMode(SurfaceBkMode::transparent);
    const SurfacePen previousPen = m_pDC->SelectPen(SurfacePen{1, SurfaceColor{0, 0, 0}});
    const Geometry g = Measure();
    const int page = m_pInfo->m_nCurPage;
    auto line = [this](int x1, int y1, int x2, int y2) {
        m_pDC->MoveTo(x1, y1);
        m_pDC->LineTo(x2, y2);
    };

    if (page >= 1 && static_cast<size_t>(page) < m_pageStarts.size()) {
        for (size_t e = m_pageStarts[static_cast<size_t>(page) - 1];
             e < m_pageStarts[static_cast<size_t>(page)]; ++e) {
            const CPerson& person = *m_persons[e];
            const CDescendentRow& row = m_rows[e];
            const int gen = row.m_nGeneration;
            const int y = row.m_nTop;
            const int x = g.x0 + gen * g.indent;

            std::string text;
            if (e == 0) {
                SelectBoldFont(1.0);
            } else if (row.m_bPartner) {
                SelectItalicFont();
                text = "partner: ";
            } else {
                SelectBaseFont();
                if (x > g.x0)
                    line(x - g.indent, y + g.step / 2, x - 3, y + g.step / 2);
            }
            for (int v = 0; v < gen && v < 32; ++v)
                if (row.m_passLines & (uint32_t{1} << v))
                    line(g.x0 + v * g.indent, y, g.x0 + v * g.indent, y + g.step);
            if (e != 0)
                line(g.x0 + (gen - 1) * g.indent, y, g.x0 + (gen - 1) * g.indent, y + g.step / 2);

            text += CNameParts::Canonical(person.m_strName);
            text += "   ( " + person.m_born.Format() + " - " + person.m_died.Format() + " )";
            // A row too long for the page (a name of hundreds of characters) is set smaller
            // in its own style rather than run off the paper.
            const int room = m_rectBody.right - x;
            const std::optional<SurfaceFont>& base = Setup().m_font;
            for (int w = GetTextWidth(text), tries = 0; base && w > room && room > 0 && tries < 8;
                 w = GetTextWidth(text), ++tries) {
                SurfaceFont smaller = m_pDC->SelectFont(*base); // the one the row is set in
                smaller.height = static_cast<int>(smaller.height * std::max(0.5, 0.95 * room / w));
                m_pDC->SelectFont(smaller);
            }
            PutText(x, y, text);
        }
    }
    m_pDC->SetBkMode(SurfaceBkMode::opaque);
    m_pDC->SelectPen(previousPen);
    DrawPageFrame(PF_ALL);
}
