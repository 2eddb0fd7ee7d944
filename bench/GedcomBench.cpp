// GEDCOM import and export against the floor of merely reading the lines.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"
#include "gedcom/GedcomLineReader.h"
#include "platform/Archive.h"

#include <benchmark/benchmark.h>

namespace {

// The floor: every line of the file read and split into level, cross-reference, tag and value.
void BM_GedcomReadLines(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        ByteReader in{std::string_view(text)};
        int level = 0;
        std::string xref, tag, value;
        size_t lines = 0;
        while (ReadGedcomLine(in, level, xref, tag, value))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["persons"] = static_cast<double>(state.range(0));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_GedcomReadLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The import as File Open runs it on a GEDCOM file, from the bytes in memory.
void BM_GedcomImport(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    QuietUiHost host;
    size_t persons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CKinfolioDoc>(host);
        Archive ar{std::vector<uint8_t>(bytes)};
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->ImportGedcom(ar));
        persons = doc->GetPersonCount();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["persons"] = static_cast<double>(persons);
}
// The memory the database takes after the import of a file of 100,000 individuals.
void BM_MemoryImported(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    double mb = 0;
    size_t persons = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<CKinfolioDoc>(host);
        {
            Archive ar{std::vector<uint8_t>(text.begin(), text.end())};
            const size_t before = HeapBytesInUse();
            doc->ImportGedcom(ar);
            ar = Archive(std::vector<uint8_t>());
            mb = static_cast<double>(HeapBytesInUse() - before) / 1e6;
        }
        persons = doc->GetPersonCount();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = mb;
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_MemoryImported)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GedcomImport)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The export of the database that the import of the same file made; it should take no longer
// than that import.
void BM_GedcomExport(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    Archive in{std::vector<uint8_t>(text.begin(), text.end())};
    doc.ImportGedcom(in);
    for (auto _ : state) {
        Archive out;
        doc.ExportGedcom(out);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.counters["persons"] = static_cast<double>(doc.GetPersonCount());
}
BENCHMARK(BM_GedcomExport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
