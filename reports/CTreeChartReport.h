#pragma once
// The tree chart: on one page the current person with its ancestors and descendents, one column
// per generation, each person once, as a centred block of name, optional years and biography,
// with an optional picture above the name and lines from each person to its ancestors. It makes
// its own selection from the genetic-link limits of People Selection, and draws what the tree
// chart options ask for.
//
// A chart whose columns or rows would not fit the page is laid out the same way on a larger
// page of the same shape and drawn scaled down onto the real one, texts, pictures and lines
// alike, so that nothing lies outside the page and nothing overlaps; a PDF of it can be read by
// zooming in.

#include "reports/CReport.h"

#include <array>
#include <cstdint>
#include <vector>

class CTreeChartReport : public CReport {
public:
    CTreeChartReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void SelectPersons() override;
    void Paginate() override;
    void PrintPage() override;

    // How much the chart was made smaller to fit the page: 1 when it fits as laid out.
    double Scale() const { return m_scale; }

    static constexpr int kDeepestDescendant = 25;
    static constexpr int kDeepestAncestor = 100;

private:
    int Count(int generation) const {
        return m_genCounts[static_cast<size_t>(generation + kDeepestAncestor)];
    }
    int& CountOf(int generation) {
        return m_genCounts[static_cast<size_t>(generation + kDeepestAncestor)];
    }
    void MarkAncestors(CPerson* root);
    void MarkDescendants(CPerson* root);
    // The page point of a point of the chart as laid out.
    int DevX(double x) const;
    int DevY(double y) const;
    void SelectChartFont();

    std::array<int, kDeepestAncestor + 1 + kDeepestAncestor> m_genCounts{};
    std::vector<int> m_xs;   // anchor of each person: the centre of its texts
    std::vector<int> m_ys;   // the top of its name line
    std::vector<int> m_gens; // its generation, as the selection marked it
    // The chart as laid out: a body of m_chartWidth by m_chartHeight at the body's top-left,
    // drawn at m_scale from (m_originX, m_originY), the body's top-left.
    int m_chartWidth = 0;
    int m_chartHeight = 0;
    double m_scale = 1;
    double m_originX = 0;
    double m_originY = 0;
};
