// The reports of text, lists and frames: full details, descendents and partners, and the
// individual sheets. Layout (Paginate) of 10,000 selected persons, drawing every page of it,
// and the descendents outline of 10,000 descendants in a family of 100,000.
#include "bench/BenchData.h"
#include "bench/BenchSurface.h"
#include "bench/SyntheticDocument.h"
#include "document/CPeopleSelectDlg.h"
#include "platform/Clock.h"
#include "platform/PrintInfo.h"
#include "reports/CReport.h"
#include "reports/ReportKinds.h"

#include <benchmark/benchmark.h>

namespace {

struct TextReport {
    TextReport(size_t persons, int16_t kind) : doc(host), kind(kind) {
        clock_today::SetToday({2024, 3, 5});
        FillDocument(FamilyOf(persons), doc);
        doc.m_reportSetup.m_nReportKind = kind;
        doc.m_reportSetup.m_peopleDlg.m_nSortOrder = 0;
    }
    ~TextReport() { clock_today::ClearToday(); }

    std::unique_ptr<CReport> Selected() {
        std::unique_ptr<CReport> report = CreateReport(kind, &doc, &dc, &info);
        report->SelectPersons();
        return report;
    }

    QuietUiHost host;
    CKinfolioDoc doc;
    BenchSurface dc;
    PrintInfo info;
    int16_t kind;
};

// Everyone of a family of 10,000 in last-name order; each run of Paginate reads the pictures
// anew, as a print run does.
void BM_TextReportPaginate(benchmark::State& state) {
    TextReport r(10000, static_cast<int16_t>(state.range(0)));
    std::unique_ptr<CReport> report = r.Selected();
    for (auto _ : state) {
        state.PauseTiming();
        report = r.Selected();
        state.ResumeTiming();
        report->Paginate();
    }
    state.counters["persons"] = static_cast<double>(report->GetPersons().size());
    state.counters["pages"] = report->GetPageCount();
}
// A fixed number of runs: each needs a new selection, which is not timed.
BENCHMARK(BM_TextReportPaginate)
    ->Arg(kReportFullDetails)
    ->Arg(kReportIndividuals)
    ->ArgName("kind")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_TextReportDrawAllPages(benchmark::State& state) {
    TextReport r(10000, static_cast<int16_t>(state.range(0)));
    std::unique_ptr<CReport> report = r.Selected();
    report->Paginate();
    for (auto _ : state)
        for (int page = 1; page <= report->GetPageCount(); ++page)
            report->DrawPage(page);
    state.counters["pages"] = report->GetPageCount();
    state.counters["calls"] = static_cast<double>(r.dc.calls);
}
BENCHMARK(BM_TextReportDrawAllPages)
    ->Arg(kReportFullDetails)
    ->Arg(kReportIndividuals)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond);

// The outline of a person with 10,000 descendants in a family of 100,000: its selection (the
// children map over everyone, then the outline) and its layout, then every page drawn.
struct Outline : TextReport {
    Outline() : TextReport(100000, kReportDescendents) {
        const SyntheticFamily& family = FamilyOf(100000);
        doc.GoToPerson(family.persons[PersonWithDescendants(family, 10000)].name);
    }
};

void BM_DescendentsOutline(benchmark::State& state) {
    Outline o;
    std::unique_ptr<CReport> report;
    for (auto _ : state) {
        report = o.Selected();
        report->Paginate();
    }
    state.counters["rows"] = static_cast<double>(report->GetPersons().size());
    state.counters["pages"] = report->GetPageCount();
}
BENCHMARK(BM_DescendentsOutline)->Unit(benchmark::kMillisecond);

void BM_DescendentsDrawAllPages(benchmark::State& state) {
    Outline o;
    std::unique_ptr<CReport> report = o.Selected();
    report->Paginate();
    for (auto _ : state)
        for (int page = 1; page <= report->GetPageCount(); ++page)
            report->DrawPage(page);
    state.counters["pages"] = report->GetPageCount();
}
BENCHMARK(BM_DescendentsDrawAllPages)->Unit(benchmark::kMillisecond);

} // namespace
