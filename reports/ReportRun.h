#pragma once
// One print run of a report, as the print path makes it: the report of the document's chosen
// kind made on the run's surface, its persons selected and every page laid out before the first
// page is drawn; then any page, in any order. The printer, the preview, PDF and PNG files all
// draw through one of these.

#include "platform/PrintInfo.h"

#include <memory>

class CKinfolioDoc;
class CReport;
class Surface;

class ReportRun {
public:
    // The surface must outlive the run.
    ReportRun(CKinfolioDoc& doc, Surface& surface);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // False when the kind is outside the table or its report is not built: the run draws nothing.
    bool IsMade() const { return m_report != nullptr; }
    int PageCount() const;
    void DrawPage(int page);

private:
    PrintInfo m_info;
    std::unique_ptr<CReport> m_report;
};
