/*
 * Keeps one table that ties each report kind to its texts and to a function that makes its report.
 * Both lookups search that table, and CreateReport goes through the lookup by index, so a new
 * report needs a row here and a matching enum value.
 */
#include "reports/ReportKinds.h"

#include "reports/CBirthdaysReport.h"
#include "reports/CDescendentsReport.h"
#include "reports/CFullDetailsReport.h"
#include "reports/CIndividualReport.h"
#include "reports/CLifeLinesReport.h"
#include "reports/CMosaicReport.h"
#include "reports/CReport.h"
#include "reports/CTreeChartReport.h"

namespace {

// Gives every report class a function of the same signature, whose address fits the create field.
template <typename Report>
std::unique_ptr<CReport> Make(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo) {
    return std::make_unique<Report>(pDoc, pDC, pInfo);
}

} // namespace

const std::array<ReportKind, 7>& ReportKinds() {
    // A row's position must equal its kind, because the lookup by index does not compare the kind
    // field.
    static const std::array<ReportKind, 7> kinds = {{
        {kReportFullDetails, "Full details", "Detailed Report", "details",
         &Make<CFullDetailsReport>},
        {kReportMosaic, "Mosaic of pictures", "Mosaic of Pictures", "mosaic", &Make<CMosaicReport>},
        {kReportBirthdays, "Birthdays", "Birthdays", "birthdays", &Make<CBirthdaysReport>},
        {kReportTreeChart, "Tree chart", "Tree Chart", "tree", &Make<CTreeChartReport>},
        {kReportDescendents, "Descendents and partners", "Descendents and Partners", "descendents",
         &Make<CDescendentsReport>},
        {kReportLifeLines, "Life lines", "Life Lines", "lifelines", &Make<CLifeLinesReport>},
        {kReportIndividuals, "Individual reports", "Individual Reports", "individuals",
         &Make<CIndividualReport>},
    }};
    return kinds;
}

const ReportKind* FindReportKind(int kind) {
    // Negative values are refused before the cast, which would turn them into huge indexes; with
    // seven rows, 6 is the last accepted.
    if (kind < 0 || kind >= static_cast<int>(ReportKinds().size()))
        return nullptr;
    return &ReportKinds()[static_cast<size_t>(kind)];
}

const ReportKind* FindReportKind(std::string_view keyword) {
    // The keyword must match exactly, including case.
    for (const ReportKind& k : ReportKinds())
        if (k.keyword == keyword)
            return &k;
    return nullptr;
}

std::unique_ptr<CReport> CreateReport(int kind, CKinfolioDoc* pDoc, Surface* pDC,
                                      PrintInfo* pInfo) {
    const ReportKind* k = FindReportKind(kind);
    if (!k || !k->create)
        return nullptr;
    return k->create(pDoc, pDC, pInfo);
}
