// The reports' side: choosing and ordering 100,000 persons under each sort key, and laying out
// the Birthdays report over them.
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

struct ReportBase {
    // The sort key is the program-wide one while the benchmark runs, and put back after it.
    ReportBase(size_t persons, int16_t sortKey) : doc(host), savedSortOrder(g_nSortOrder) {
        clock_today::SetToday({2024, 3, 5});
        FillDocument(FamilyOf(persons), doc);
        doc.m_reportSetup.m_nReportKind = kReportBirthdays;
        g_nSortOrder = sortKey;
    }
    ~ReportBase() {
        g_nSortOrder = savedSortOrder;
        clock_today::ClearToday();
    }

    // A Birthdays report with its persons chosen and ordered.
    std::unique_ptr<CReport> Selected() {
        std::unique_ptr<CReport> report = CreateReport(kReportBirthdays, &doc, &dc, &info);
        report->SelectPersons();
        return report;
    }
    // Times the selection; gives the number of persons it chose.
    size_t TimeSelection(benchmark::State& state) {
        size_t selected = 0;
        for (auto _ : state)
            selected = Selected()->GetPersons().size();
        return selected;
    }

    QuietUiHost host;
    CKinfolioDoc doc;
    BenchSurface dc;
    PrintInfo info;
    int16_t savedSortOrder;
};

// Sort keys 0 last name, 1 first name, 2 birth date, 3 birthday, 4 picture file; 5 is no key,
// which the binary search answers with "in the middle" for everyone.
void BM_SelectPersons(benchmark::State& state) {
    ReportBase base(static_cast<size_t>(state.range(1)), static_cast<int16_t>(state.range(0)));
    state.counters["persons"] = static_cast<double>(base.TimeSelection(state));
}
BENCHMARK(BM_SelectPersons)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {100000}})
    ->ArgNames({"key", "persons"})
    ->Unit(benchmark::kMillisecond);

// The name and biography criteria: every name and biography upper-cased and searched.
void BM_SelectPersonsByText(benchmark::State& state) {
    ReportBase base(static_cast<size_t>(state.range(0)), 0);
    base.doc.m_reportSetup.m_peopleDlg.m_strNameContains = "smi";
    base.doc.m_reportSetup.m_peopleDlg.m_strBioContains = "farm";
    state.counters["selected"] = static_cast<double>(base.TimeSelection(state));
}
BENCHMARK(BM_SelectPersonsByText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The relatives of a founder within 9,999 generations: the walk, then the selection.
void BM_SelectPersonsRelatives(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(100000);
    ReportBase base(100000, 2);
    base.doc.GoToPerson(family.persons[PersonWithDescendants(family, 10000)].name);
    CPeopleSelectDlg& c = base.doc.m_reportSetup.m_peopleDlg;
    c.m_bGeneticOnly = true;
    c.m_nAncestorLimit = 9999;
    c.m_nDescendantLimit = 9999;
    state.counters["selected"] = static_cast<double>(base.TimeSelection(state));
}
BENCHMARK(BM_SelectPersonsRelatives)->Unit(benchmark::kMillisecond);

// The Birthdays report as its button presets it (the living, in birthday order) would be a
// few; laid out here over everyone, in birthday order.
void BM_BirthdaysPaginate(benchmark::State& state) {
    ReportBase base(static_cast<size_t>(state.range(0)), 3);
    std::unique_ptr<CReport> report = base.Selected();
    for (auto _ : state)
        report->Paginate();
    state.counters["persons"] = static_cast<double>(report->GetPersons().size());
    state.counters["pages"] = report->GetPageCount();
}
BENCHMARK(BM_BirthdaysPaginate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every page drawn once, as a print of the whole report would.
void BM_BirthdaysDrawAllPages(benchmark::State& state) {
    ReportBase base(100000, 3);
    std::unique_ptr<CReport> report = base.Selected();
    report->Paginate();
    for (auto _ : state)
        for (int page = 1; page <= report->GetPageCount(); ++page)
            report->DrawPage(page);
    state.counters["pages"] = report->GetPageCount();
}
BENCHMARK(BM_BirthdaysDrawAllPages)->Unit(benchmark::kMillisecond);

} // namespace
