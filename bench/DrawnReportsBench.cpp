// The three drawn reports at scale: a mosaic of 10,000 pictures (each file read once per run),
// the tree chart of 25 generations in a database of 100,000, and the life lines of 100,000.
#include "bench/BenchData.h"
#include "bench/BenchSurface.h"
#include "bench/SyntheticDocument.h"
#include "document/TreeOptions.h"
#include "platform/Clock.h"
#include "platform/PrintInfo.h"
#include "reports/CReport.h"
#include "reports/ReportKinds.h"
#include "tests/support/SmallBitmap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A folder of picture files for the run, removed at its end.
class PictureFolder {
public:
    explicit PictureFolder(size_t count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kinfolio-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        for (size_t i = 0; i < count; ++i) {
            // Portraits of a few sizes, so that rows hold different numbers of pictures.
            const int w = 40 + static_cast<int>(i % 5) * 8;
            std::string name = "p";
            name += std::to_string(i);
            name += ".bmp";
            m_files.push_back((m_path / name).string());
            std::ofstream(m_files.back(), std::ios::binary) << SmallBitmapFile(w, 50);
        }
    }
    ~PictureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::filesystem::path m_path;
    std::vector<std::string> m_files;
};

struct DrawnBase {
    explicit DrawnBase(int16_t kind) : doc(host), kind(kind) {
        clock_today::SetToday({2024, 3, 5});
        doc.m_reportSetup.m_nReportKind = kind;
    }
    ~DrawnBase() { clock_today::ClearToday(); }

    // A whole run: selection, layout and every page drawn. Gives the page count.
    int Run() {
        std::unique_ptr<CReport> report = CreateReport(kind, &doc, &dc, &info);
        report->SelectPersons();
        report->Paginate();
        for (int page = 1; page <= report->GetPageCount(); ++page)
            report->DrawPage(page);
        persons = report->GetPersons().size();
        return report->GetPageCount();
    }

    QuietUiHost host;
    CKinfolioDoc doc;
    BenchSurface dc;
    PrintInfo info;
    int16_t kind;
    size_t persons = 0;
};

void BM_MosaicRun(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    PictureFolder pictures(count);
    DrawnBase base(kReportMosaic);
    FillDocument(FamilyOf(count), base.doc);
    size_t i = 0;
    for (auto& entry : base.doc.m_mapPersons)
        entry.value->m_strPicture = pictures.Files()[i++ % count];
    int pages = 0;
    for (auto _ : state)
        pages = base.Run();
    state.counters["persons"] = static_cast<double>(base.persons);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MosaicRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The bottom person of 24 generations of ancestors (collapsing onto 400 a generation) in a
// database of 100,000, all of them on the chart: 25 columns.
void BM_TreeChartRun(benchmark::State& state) {
    constexpr int kGenerations = 24;
    constexpr int kWidth = 400;
    const size_t total = static_cast<size_t>(state.range(0));
    SyntheticFamily family = MakeFamily(total - kGenerations * kWidth - 1);
    const int root = AddCollapsedLineage(family, kGenerations, kWidth);
    DrawnBase base(kReportTreeChart);
    FillDocument(family, base.doc);
    base.doc.GoToPerson(family.persons[static_cast<size_t>(root)].name);
    base.doc.m_reportSetup.m_peopleDlg.m_nAncestorLimit = 9999;
    base.doc.m_reportSetup.m_peopleDlg.m_nDescendantLimit = 9999;
    const int16_t years = g_bTreeYears;
    g_bTreeYears = 1;
    for (auto _ : state)
        base.Run();
    g_bTreeYears = years;
    state.counters["persons"] = static_cast<double>(base.persons);
}
BENCHMARK(BM_TreeChartRun)->Arg(100000)->Unit(benchmark::kMillisecond);

// The layout alone, over persons already selected.
void BM_LifeLinesPaginate(benchmark::State& state) {
    DrawnBase base(kReportLifeLines);
    FillDocument(FamilyOf(static_cast<size_t>(state.range(0))), base.doc);
    std::unique_ptr<CReport> report =
        CreateReport(kReportLifeLines, &base.doc, &base.dc, &base.info);
    report->SelectPersons();
    for (auto _ : state)
        report->Paginate();
    state.counters["persons"] = static_cast<double>(report->GetPersons().size());
    state.counters["pages"] = report->GetPageCount();
}
BENCHMARK(BM_LifeLinesPaginate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LifeLinesRun(benchmark::State& state) {
    DrawnBase base(kReportLifeLines);
    FillDocument(FamilyOf(static_cast<size_t>(state.range(0))), base.doc);
    int pages = 0;
    for (auto _ : state)
        pages = base.Run();
    state.counters["persons"] = static_cast<double>(base.persons);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LifeLinesRun)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
