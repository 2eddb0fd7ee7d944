// GEDCOM import and export against the floor of merely reading the lines.
#include "bench/BenchData.h"
#include "bench/GedcomFloor.h"
#include "bench/SyntheticDocument.h"
#include "gedcom/GedcomLineReader.h"
#include "platform/Archive.h"
#include "platform/DeferredFree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The line reader alone: every line read through ReadGedcomLine as the import reads it. Kept
// beside the floor as the figure of the reader the import is built on.
size_t ReadAllLines(const std::string& text) {
    ByteReader in{std::string_view(text)};
    GedcomLine line;
    size_t lines = 0;
    while (ReadGedcomLine(in, line))
        ++lines;
    return lines;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One iteration splits the file's lines in place (the floor), reads them through the line
// reader, imports the file as File Open does and exports the database the import made, each
// timed on its own, so that the four meet the same conditions and their ratios are measured in
// the same run. The time shown is the import's.
void BM_Gedcom(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    QuietUiHost host;
    double floor = 0, read = 0, import = 0, exported = 0;
    size_t persons = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SplitGedcomLines(text));
        floor += Seconds(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadAllLines(text));
        read += Seconds(start);

        auto doc = std::make_unique<CKinfolioDoc>(host);
        Archive in{std::vector<uint8_t>(bytes)};
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(doc->ImportGedcom(in));
        const double importTime = Seconds(start);
        import += importTime;
        persons = doc->GetPersonCount();

        Archive out;
        start = std::chrono::steady_clock::now();
        doc->ExportGedcom(out);
        exported += Seconds(start);
        benchmark::DoNotOptimize(out.Pieces().data());
        state.SetIterationTime(importTime);
        // The next iteration starts on a quiet heap, not beside the freeing of this database.
        doc.reset();
        DeferredFree::Wait();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["persons"] = static_cast<double>(persons);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["reader_ms"] = read / n * 1e3;
    state.counters["export_ms"] = exported / n * 1e3;
    state.counters["import/floor"] = import / floor;
    state.counters["import/reader"] = import / read;
    state.counters["export/import"] = exported / import;
}
BENCHMARK(BM_Gedcom)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
// A single iteration of the larger files would be the first one, slowed by a heap that the
// generator of the file left behind; the 100,000 figure is the sum of five.
BENCHMARK(BM_Gedcom)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gedcom)->Arg(1000000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The two export forms of one database, each timed on its own in the same iteration, so that
// their ratio is measured under the same conditions. The time shown is the 5.5.1 export's.
void BM_GedcomExportForms(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    Archive in{std::vector<uint8_t>(text.begin(), text.end())};
    doc.ImportGedcom(in);
    double old = 0, modern = 0;
    for (auto _ : state) {
        double times[2] = {0, 0};
        for (GedcomForm form : {GedcomForm::v50, GedcomForm::v551}) {
            doc.SetGedcomForm(form);
            Archive out;
            const auto start = std::chrono::steady_clock::now();
            doc.ExportGedcom(out);
            times[form == GedcomForm::v551] = Seconds(start);
            benchmark::DoNotOptimize(out.Pieces().data());
        }
        old += times[0];
        modern += times[1];
        state.SetIterationTime(times[1]);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["persons"] = static_cast<double>(doc.GetPersonCount());
    state.counters["export50_ms"] = old / n * 1e3;
    state.counters["export551_ms"] = modern / n * 1e3;
    state.counters["551/50"] = modern / old;
}
BENCHMARK(BM_GedcomExportForms)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomExportForms)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The memory the database takes after the import of a file of 100,000 individuals.
void BM_MemoryImported(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    double mb = 0;
    size_t persons = 0;
    for (auto _ : state) {
        // Counted from before the file's bytes were read to after they were let go: what stays
        // is the database.
        DeferredFree::Wait(); // nothing of an earlier database is freed while this one is counted
        const double before = static_cast<double>(HeapBytesInUse());
        auto doc = std::make_unique<CKinfolioDoc>(host);
        {
            Archive ar{std::vector<uint8_t>(text.begin(), text.end())};
            doc->ImportGedcom(ar);
        }
        mb = (static_cast<double>(HeapBytesInUse()) - before) / 1e6;
        persons = doc->GetPersonCount();
        state.PauseTiming();
        doc.reset();
        DeferredFree::Wait();
        state.ResumeTiming();
    }
    state.counters["MB"] = mb;
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_MemoryImported)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
