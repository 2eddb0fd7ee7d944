// GEDCOM import and export against the floor of merely reading the lines.
#include "bench/BenchData.h"
#include "gedcom/GedcomLineReader.h"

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

} // namespace
