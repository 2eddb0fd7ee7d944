/*
 * Lays out the current person with ancestors and descendants as one chart on a single page, one
 * column per generation. SelectPersons walks the family both ways and gives each person a
 * generation and a running number within it. Paginate turns these into positions in a virtual
 * body, enlarged when the blocks need more room than the page has, and one scale that brings it
 * back to the page. PrintPage draws from those positions through DevX and DevY. The three must run
 * in that order, as each uses what the one before it stored.
 */
#include "reports/CTreeChartReport.h"

#include "document/CDib.h"
#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "document/TreeOptions.h"
#include "platform/CountedProgress.h"
#include "platform/UiHost.h"
#include "records/CPerson.h"
#include "reports/ReportKinds.h"
#include "reports/TreeChartText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

// What a person's block shows besides the picture.
struct Block {
    std::string name;
    std::string years; // empty when the years are not shown
    std::vector<std::string> biography;
    // The name always takes a line: with years and three lines of biography the block has 5.
    int Lines() const { return 1 + (years.empty() ? 0 : 1) + static_cast<int>(biography.size()); }
};

// Both Paginate and PrintPage build their texts here, so the widths measured are those of the
// texts drawn.
Block BlockOf(const CPerson& person) {
    Block b;
    b.name = tree_chart::FormatName(person.m_strName, g_nTreeNameFormat);
    if (g_bTreeYears)
        b.years = tree_chart::YearsText(person);
    if (g_bTreeBiography)
        b.biography = tree_chart::BiographyLines(person.GetBiography());
    return b;
}

} // namespace

CTreeChartReport::CTreeChartReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : CReport(pDoc, pDC, pInfo) {
    SetTitle(FindReportKind(kReportTreeChart)->title);
}

// Replaces the base selection entirely: dates, name and biography filters and the sort order play
// no part. The list holds the root, then the ancestors, then the descendants, and stays empty when
// the current person is not found.
void CTreeChartReport::SelectPersons() {
    m_persons.clear();
    m_genCounts.fill(0);
    // The chart is a selection of relatives; the following reports keep that criterion on.
    m_pDoc->m_reportSetup.m_peopleDlg.m_bGeneticOnly = true;
    m_nAncestorGens = 0;
    m_nDescendantGens = 0;
    for (auto& entry : m_pDoc->m_mapPersons) {
        // The walks take a positive tag as already placed, so a tag left from an earlier selection
        // would keep that person out of the chart.
        entry.value->m_nTag = 0;
        entry.value->m_nOrder = 0;
    }
    const std::string& name = m_pDoc->m_current.GetName();
    CPerson* root = name.empty() ? nullptr : m_pDoc->LookupPerson(name);
    if (!root)
        return;
    root->SetGeneration(0);
    CountOf(0) = 1;
    root->SetOrder(1);
    m_persons.push_back(root);
    MarkAncestors(root);
    MarkDescendants(root);
}

// Depth first in the order of each ancestor list, with a stack of our own: a line of
// ancestors may be as long as the file makes it.
void CTreeChartReport::MarkAncestors(CPerson* root) {
    const int limit = Setup().m_peopleDlg.m_nAncestorLimit;
    struct Frame {
        const CPerson* person;
        int depth;
        size_t next;
    };
    std::vector<Frame> stack{{root, 0, 0}};
    int deepest = 0;
    while (!stack.empty()) {
        // This reference is invalid once the stack grows, so everything needed from the frame is
        // read before the push at the end of the loop.
        Frame& top = stack.back();
        const std::vector<std::string>& names = top.person->GetAncestors();
        if (top.next >= names.size()) {
            stack.pop_back();
            continue;
        }
        const int depth = top.depth + 1;
        CPerson* a = m_pDoc->LookupPerson(names[top.next++]);
        // A person reachable by several lines stays where the walk first met them, which also ends
        // the walk if the records form a circle. With a limit of 2, parents get -1 and
        // grandparents -2, and anyone at depth 3 is skipped.
        if (!a || a->GetTag() > 0 || limit < depth || depth > kDeepestAncestor)
            continue;
        a->SetGeneration(-depth);
        a->SetOrder(++CountOf(-depth));
        m_persons.push_back(a);
        deepest = std::max(deepest, depth);
        stack.push_back({a, depth, 0});
    }
    m_nAncestorGens = static_cast<int16_t>(deepest);
}

// Runs after MarkAncestors and respects its tags, so nobody already placed as an ancestor appears
// again as a descendant. The walk starts at the root alone, so the root's siblings are not
// reached.
void CTreeChartReport::MarkDescendants(CPerson* root) {
    const ChildrenMap children = BuildChildrenMap();

    const int limit = Setup().m_peopleDlg.m_nDescendantLimit;
    struct Frame {
        // Points into the children map, which must stay alive and unchanged during the walk; the
        // depth beside it is that of the parent, not of these children.
        const std::vector<CPerson*>* children;
        int depth;
        size_t next;
    };
    auto childrenOf = [&children](const CPerson* p) -> const std::vector<CPerson*>* {
        auto it = children.find(p);
        return it == children.end() ? nullptr : &it->second;
    };
    std::vector<Frame> stack;
    if (const auto* c = childrenOf(root))
        stack.push_back({c, 0, 0});
    int deepest = 0;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.depth >= kDeepestDescendant || top.next >= top.children->size()) {
            stack.pop_back();
            continue;
        }
        const int depth = top.depth + 1;
        CPerson* c = (*top.children)[top.next++];
        if (c->GetTag() > 0 || limit < depth)
            continue;
        c->SetGeneration(depth);
        c->SetOrder(++CountOf(depth));
        m_persons.push_back(c);
        deepest = std::max(deepest, depth);
        if (const auto* grand = childrenOf(c))
            stack.push_back({grand, depth, 0});
    }
    m_nDescendantGens = static_cast<int16_t>(deepest);
}

// Distances from the body's left edge are scaled and the edge itself stays put: with the edge at
// 100 and scale 0.5, x = 300 becomes 200. At scale 1 nothing moves.
int CTreeChartReport::DevX(double x) const {
    return static_cast<int>(std::lround(m_originX + (x - m_rectBody.left) * m_scale));
}

int CTreeChartReport::DevY(double y) const {
    return static_cast<int>(std::lround(m_originY + (y - m_rectBody.top) * m_scale));
}

void CTreeChartReport::SelectChartFont() {
    const std::optional<SurfaceFont>& base = Setup().m_font;
    if (m_scale >= 1 || !base) {
        SelectBaseFont();
        return;
    }
    SurfaceFont font = *base;
    const int h = static_cast<int>(std::lround(font.height * m_scale));
    // A height that rounds to 0 becomes 1 with the sign of the base height: -12 at scale 0.03
    // gives -0.36, hence -1.
    font.height = h != 0 ? h : (base->height < 0 ? -1 : 1);
    m_pDC->SelectFont(font);
}

// Measures the blocks in the unscaled base font, derives the scale from the room they need, then
// places each person in the enlarged body.
void CTreeChartReport::Paginate() {
    WaitCursor wait(m_pDoc->Host());
    SelectBaseFont();
    const size_t count = m_persons.size();
    m_xs.assign(count, 0);
    m_ys.assign(count, 0);
    m_gens.assign(count, 0);

    const long long L = m_nLineHeight;
    const int A = m_nAncestorGens;
    const int D = m_nDescendantGens;
    const int n = A + D + 1;
    const int W = m_rectBody.Width();
    const int H = m_rectBody.Height();

    // The room each block needs: its widest line and a line's space beside it; its lines, and
    // with pictures the Part's two lines of room plus a picture at least two lines high.
    long long columnNeed = 0;
    // Indexed by generation + kDeepestAncestor, so that the earliest ancestors fall on 0.
    // Descendants use the upper half, which is why kDeepestDescendant must not be larger than
    // kDeepestAncestor.
    std::array<long long, kDeepestAncestor + 1 + kDeepestAncestor> rowNeed{};
    for (size_t i = 0; i < count; ++i) {
        const CPerson& person = *m_persons[i];
        const int g = person.GetGeneration();
        m_gens[i] = g;
        const Block b = BlockOf(person);
        int widest = GetTextWidth(b.name);
        if (!b.years.empty())
            widest = std::max(widest, GetTextWidth(b.years));
        for (const std::string& line : b.biography)
            widest = std::max(widest, GetTextWidth(line));
        columnNeed = std::max(columnNeed, widest + L);
        const long long lines = b.Lines();
        const long long need = g_bTreePicture
                                   ? 2 * (L + L / 5) + std::max(0LL, lines - 2) * L + 2 * L
                                   : lines * L + L / 5;
        long long& r = rowNeed[static_cast<size_t>(g + kDeepestAncestor)];
        r = std::max(r, need);
    }
    // The n columns stand at 1 to n parts of n + 1, which leaves half-block room at both edges, so
    // n + 1 column widths are needed. The rows below are counted the same way.
    long long chartW = std::max<long long>(W, (n + 1) * columnNeed);
    long long chartH = H;
    for (int g = -kDeepestAncestor; g <= kDeepestAncestor; ++g)
        if (Count(g) > 0)
            chartH = std::max(chartH,
                              (Count(g) + 1) * rowNeed[static_cast<size_t>(g + kDeepestAncestor)]);
    // One scale both ways, so that texts and pictures keep their shape; the larger body it
    // makes spans the whole page, so the columns still spread across it and the rows down it.
    constexpr double kLargest = INT32_MAX / 4;
    // The tighter direction decides. A body of 1000 x 800 for a chart needing 2000 x 1000 gives
    // min(0.5, 0.8) = 0.5 and an enlarged body of 2000 x 1600. The cap keeps the sizes within an
    // int.
    m_scale = std::min({1.0, double(W) / std::min<double>(chartW, kLargest),
                        double(H) / std::min<double>(chartH, kLargest)});
    m_chartWidth = m_scale < 1 ? static_cast<int>(std::min(W / m_scale, kLargest)) : W;
    m_chartHeight = m_scale < 1 ? static_cast<int>(std::min(H / m_scale, kLargest)) : H;
    m_originX = m_rectBody.left;
    m_originY = m_rectBody.top;

    for (size_t i = 0; i < count; ++i) {
        const int g = m_gens[i];
        const long long f = m_persons[i]->GetOrder();
        const long long c = Count(g);
        // Three persons in a height of 800 stand at 200, 400 and 600 below the top; a person alone
        // in a generation stands at half the height.
        m_ys[i] = m_rectBody.top +
                  static_cast<int>(c < 2 ? m_chartHeight / 2 : f * m_chartHeight / (c + 1));
        // Orientation 1 puts the latest descendants on the left, any other value the earliest
        // ancestors. With A = 2 and D = 1 the root is in column 2 or 3 of 4.
        const int k = g_nTreeOrientation == 1 ? D + 1 - g : g + A + 1;
        m_xs[i] = static_cast<int>(double(m_chartWidth) * k / (n + 1) + m_rectBody.left);
    }
    m_pInfo->SetMaxPage(1);
}

void CTreeChartReport::PrintPage() {
    WaitCursor wait(m_pDoc->Host());
    SelectChartFont();
    m_pDC->SetBkMode(SurfaceBkMode::opaque);
    const int L = m_nLineHeight;
    const int n = m_nAncestorGens + m_nDescendantGens + 1;
    const int columnWidth = m_chartWidth / (n + 1);

    // The keys are views of the persons' own names, which must not change while the map is in use.
    // For equal names emplace keeps the first person, so lines lead to that one.
    std::unordered_map<std::string_view, size_t> firstOf;
    firstOf.reserve(m_persons.size());
    for (size_t i = 0; i < m_persons.size(); ++i)
        firstOf.emplace(m_persons[i]->m_strName, i);

    for (size_t i = 0; i < m_persons.size(); ++i) {
        const CPerson& person = *m_persons[i];
        const int x = m_xs[i];
        int y = m_ys[i];
        const int c = Count(m_gens[i]);
        const int limit = std::max(10, m_chartHeight / (c + 1) - 2 * (L + L / 5));

        for (const std::string& name : person.GetAncestors()) {
            auto found = firstOf.find(name);
            if (found == firstOf.end())
                continue;
            // Both ends lie one line below the top of the name. Ancestors outside the chart get no
            // line.
            m_pDC->MoveTo(DevX(x), DevY(y + L));
            m_pDC->LineTo(DevX(m_xs[found->second]), DevY(m_ys[found->second] + L));
        }

        if (g_bTreePicture) {
            if (const CDib* picture = ReportPicture(person)) {
                const SurfaceRect own = picture->GetRect();
                long long w = own.Width();
                long long h = own.Height();
                // With room for 150, a picture 200 x 300 gets 0.5 and becomes 100 x 150; one 50
                // high would get 3 but is held to 2 and becomes 100 high.
                float s = static_cast<float>(limit) / static_cast<float>(h);
                // A picture within 5 % of the room keeps its own size; none is enlarged more
                // than twice.
                if (s < 0.95f || s > 1.05f) {
                    s = std::min(s, 2.0f);
                    w = static_cast<long long>(static_cast<float>(w) * s);
                    h = static_cast<long long>(static_cast<float>(h) * s);
                }
                // A wide picture would run over the next columns: it gets its column's room.
                const long long room = std::max(1, columnWidth - L);
                if (w > room) {
                    // The height is reduced before w is overwritten, as it needs the old width:
                    // 300 x 150 in a room of 200 becomes 200 x 100.
                    h = std::max(1LL, h * room / w);
                    w = room;
                }
                // Centred on the person's x, with its lower edge a fifth of a line above the name.
                const int left = x - static_cast<int>(w / 2);
                const int bottom = y - L / 5;
                picture->DrawScaled(*m_pDC,
                                    {DevX(left), DevY(bottom - h), DevX(left + w), DevY(bottom)});
            }
        }

        const Block b = BlockOf(person);
        PutTextCentered(DevX(x), DevY(y), b.name);
        y += L;
        if (g_bTreeYears) {
            PutTextCentered(DevX(x), DevY(y), b.years);
            y += L;
        }
        for (const std::string& line : b.biography) {
            PutTextCentered(DevX(x), DevY(y), line);
            y += L;
        }
    }
    // The frame is not part of the scaled chart, and with the header switched off its footer would
    // otherwise be drawn in the reduced chart font.
    SelectBaseFont();
    DrawPageFrame(PF_ALL);
}
