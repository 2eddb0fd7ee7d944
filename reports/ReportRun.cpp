/*
 * Makes the chosen report, then selects and paginates in that order, so that the page count and
 * every page are ready once the constructor returns.
 */
#include "reports/ReportRun.h"

#include "document/CKinfolioDoc.h"
#include "reports/CReport.h"
#include "reports/ReportKinds.h"

// m_info is declared before m_report, so it outlives the report given its address.
ReportRun::ReportRun(CKinfolioDoc& doc, Surface& surface)
    : m_report(CreateReport(doc.m_reportSetup.m_nReportKind, &doc, &surface, &m_info)) {
    if (!m_report)
        return;
    m_report->SelectPersons();
    m_report->Paginate();
}

ReportRun::~ReportRun() = default;

int ReportRun::PageCount() const {
    return m_report ? m_report->GetPageCount() : 0;
}

void ReportRun::DrawPage(int page) {
    if (m_report)
        m_report->DrawPage(page);
}
