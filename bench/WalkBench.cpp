// The relatives walk on the synthetic families, whose cousin marriages reach one ancestor
// along many lines: from a founder with a tenth of the database below it, and from the heir of
// thirty generations that collapse onto a few hundred persons.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"

#include <benchmark/benchmark.h>

namespace {

size_t Marked(const CKinfolioDoc& doc) {
    size_t n = 0;
    for (const auto& entry : doc.m_mapPersons)
        if (entry.value->GetTag() != 0)
            ++n;
    return n;
}

void BM_MarkRelativesFounder(benchmark::State& state) {
    const size_t persons = static_cast<size_t>(state.range(0));
    const SyntheticFamily& family = FamilyOf(persons);
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    doc.GoToPerson(family.persons[PersonWithDescendants(family, persons / 10)].name);
    int up = 0, down = 0;
    for (auto _ : state)
        doc.MarkRelatives(&up, &down);
    state.counters["persons"] = static_cast<double>(persons);
    state.counters["marked"] = static_cast<double>(Marked(doc));
    state.counters["down"] = down;
}
BENCHMARK(BM_MarkRelativesFounder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_MarkRelativesCollapsedLineage(benchmark::State& state) {
    SyntheticFamily family = FamilyOf(100000);
    const int heir = AddCollapsedLineage(family, 30, 16);
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    doc.GoToPerson(family.persons[static_cast<size_t>(heir)].name);
    int up = 0, down = 0;
    for (auto _ : state)
        doc.MarkRelatives(&up, &down);
    state.counters["persons"] = static_cast<double>(family.persons.size());
    state.counters["marked"] = static_cast<double>(Marked(doc));
    state.counters["up"] = up;
}
BENCHMARK(BM_MarkRelativesCollapsedLineage)->Unit(benchmark::kMillisecond);

} // namespace
