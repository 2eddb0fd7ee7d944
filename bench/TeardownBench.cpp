// Closing a large database: File New on an imported file, and the document's destructor (the
// window closed, the program ended). Each iteration imports the file first, untimed, so that the
// heap holds what File Open leaves in it.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"
#include "platform/Archive.h"
#include "platform/DeferredFree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::unique_ptr<CKinfolioDoc> Imported(UiHost& host, const std::vector<uint8_t>& bytes) {
    auto doc = std::make_unique<CKinfolioDoc>(host);
    Archive in{std::vector<uint8_t>(bytes)};
    doc->ImportGedcom(in);
    return doc;
}

// The time shown is File New's; the destructor's is beside it, and the time the freeing thread
// then spends on the database File New closed.
void BM_Close(benchmark::State& state) {
    const std::string& text = GedcomOf(static_cast<size_t>(state.range(0)));
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    QuietUiHost host;
    double destroyed = 0;
    double freed = 0;
    size_t persons = 0;
    for (auto _ : state) {
        auto doc = Imported(host, bytes);
        persons = doc->GetPersonCount();
        auto start = std::chrono::steady_clock::now();
        doc->OnNewDocument();
        const double fileNew = Seconds(start);
        benchmark::DoNotOptimize(doc->GetPersonCount());
        start = std::chrono::steady_clock::now();
        DeferredFree::Wait();
        freed += Seconds(start);
        doc.reset();
        DeferredFree::Wait();

        doc = Imported(host, bytes);
        start = std::chrono::steady_clock::now();
        doc.reset();
        destroyed += Seconds(start);
        DeferredFree::Wait();
        state.SetIterationTime(fileNew);
    }
    state.counters["persons"] = static_cast<double>(persons);
    const double n = static_cast<double>(state.iterations());
    state.counters["destructor_ms"] = destroyed / n * 1e3;
    // What the freeing thread then takes, away from the user's path.
    state.counters["freeing_thread_ms"] = freed / n * 1e3;
}
BENCHMARK(BM_Close)->Arg(100000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
