#pragma once
// The seven report kinds: the index the Report Setup dialog keeps, the report's title, the word
// that names the kind on the command line, and the report object that draws it.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class CKinfolioDoc;
class CReport;
class Surface;
class PrintInfo;

struct ReportKind {
    int16_t kind;
    std::string_view name;    // what the user calls it
    std::string_view title;   // the title the report gives itself
    std::string_view keyword; // kinfolio-cli report --kind
    // Null while the report is not built.
    std::unique_ptr<CReport> (*create)(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);
};

enum : int16_t {
    kReportFullDetails = 0,
    kReportMosaic = 1,
    kReportBirthdays = 2,
    kReportTreeChart = 3,
    kReportDescendents = 4,
    kReportLifeLines = 5,
    kReportIndividuals = 6,
};

const std::array<ReportKind, 7>& ReportKinds();

// The kind of that index or keyword; null when there is none.
const ReportKind* FindReportKind(int kind);
const ReportKind* FindReportKind(std::string_view keyword);

// The report of the kind, ready for SelectPersons; null for a kind outside 0 to 6 or a report
// not built yet.
std::unique_ptr<CReport> CreateReport(int kind, CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);
