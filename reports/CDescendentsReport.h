#pragma once
// The descendents and partners report: the current person's descendents as an indented
// outline, one row per person, each person followed by its partners ("partner: " rows) and
// then by the outline of each of its children. Thin lines join every row to its parent's
// column, like the branches of a directory tree, across page breaks.
//
// It chooses its own persons: of the selection criteria only the genetic-link switch (with the
// descendant limit) counts, and the sort order does not.

#include "reports/CDescendentRow.h"
#include "reports/CReport.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class CDescendentsReport : public CReport {
public:
    CDescendentsReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);

    void SelectPersons() override;
    void Paginate() override;
    void PrintPage() override;

    const std::vector<CDescendentRow>& GetRows() const { return m_rows; }

    // Generations stop here whatever the limits say.
    static constexpr int kMaxDepth = 25;

private:
    struct Geometry {
        int top, bottom; // rows start below top and may start as low as bottom
        int step;        // the row height
        int x0;          // the current person's column
        int indent;      // one generation further in
    };
    Geometry Measure() const;

    // Lists P's partners and the outlines of its children below depth d; the deepest
    // generation reached.
    int ListDescendents(CPerson* p, int d, const ChildrenMap& children);
    void Append(CPerson* p, int generation, bool partner);
    // Which tree lines pass through each row, from the rows that follow it.
    void FindPassLines();

    std::vector<size_t> m_pageStarts;   // first row of each page, then the number of rows
    std::vector<CDescendentRow> m_rows; // one per element of m_persons
};
