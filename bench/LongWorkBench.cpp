// How alive the program stays during long work: how soon the progress display is up, the longest
// the window goes without a chance to repaint and take a Cancel, and how long a Cancel halfway
// takes to give back the database that was open. Measured on File Open and Save as the desktop
// program runs them, through a file on disk.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"
#include "platform/DeferredFree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Records when the display opened and every chance it had; asks to cancel at a chosen chance.
struct Timeline {
    Clock::time_point start;
    Clock::time_point firstWindow{};
    Clock::time_point last{};
    Clock::time_point cancelled{};
    Clock::duration longestGap{};
    int chances = 0;
    int cancelAt = 0; // 0: never

    void Chance() {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, now - last);
        last = now;
        if (++chances == cancelAt)
            cancelled = now;
    }
};

class TimedWindow : public ProgressWindow {
public:
    explicit TimedWindow(Timeline& t) : m_t(t) {
        const Clock::time_point now = Clock::now();
        if (m_t.firstWindow == Clock::time_point{})
            m_t.firstWindow = now;
        else
            m_t.longestGap = std::max(m_t.longestGap, now - m_t.last);
        m_t.last = now;
    }
    void SetMessage(const std::string&) override {}
    void Repaint(uint16_t, uint16_t, uint16_t) override {}
    bool KeepAlive() override {
        m_t.Chance();
        return m_t.cancelAt != 0 && m_t.chances >= m_t.cancelAt;
    }

private:
    Timeline& m_t;
};

class TimedHost : public QuietUiHost {
public:
    Timeline t;
    std::unique_ptr<ProgressWindow> OpenProgressWindow() override {
        return std::make_unique<TimedWindow>(t);
    }
};

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

const std::string& FileOf(size_t persons, bool gedcom) {
    static std::string paths[2];
    static size_t made[2] = {0, 0};
    std::string& path = paths[gedcom];
    if (made[gedcom] != persons) {
        path = TempPath(gedcom ? "kinfolio-bench-long.ged" : "kinfolio-bench-long.fam");
        if (gedcom) {
            std::ofstream(path, std::ios::binary) << GedcomOf(persons);
        } else {
            QuietUiHost host;
            CKinfolioDoc doc(host);
            FillDocument(FamilyOf(persons), doc);
            doc.OnSaveDocument(path);
        }
        made[gedcom] = persons;
    }
    return path;
}

enum Work { openGedcom, openDatabase, saveDatabase, saveGedcom };

// One run of the work; cancelAt 0 runs it whole. The old database is a small one, as when a
// user opens a large file from a fresh start.
void RunWork(Work work, size_t persons, TimedHost& host, CKinfolioDoc& doc) {
    host.t.start = host.t.last = Clock::now();
    switch (work) {
    case openGedcom:
        doc.OnOpenDocument(FileOf(persons, true));
        break;
    case openDatabase:
        doc.OnOpenDocument(FileOf(persons, false));
        break;
    case saveDatabase:
        doc.OnSaveDocument(TempPath("kinfolio-bench-saved.fam"));
        break;
    case saveGedcom:
        doc.OnSaveDocument(TempPath("kinfolio-bench-saved.ged"));
        break;
    }
}

void BM_LongWork(benchmark::State& state) {
    const Work work = static_cast<Work>(state.range(0));
    const size_t persons = static_cast<size_t>(state.range(1));
    const bool saving = work == saveDatabase || work == saveGedcom;
    FileOf(persons, work == openGedcom);
    double firstWindow = 0, longestGap = 0, cancel = 0, whole = 0;
    for (auto _ : state) {
        TimedHost host;
        auto doc = std::make_unique<CKinfolioDoc>(host);
        if (saving)
            FillDocument(FamilyOf(persons), *doc);
        RunWork(work, persons, host, *doc);
        const Clock::time_point end = Clock::now();
        const Clock::duration took = end - host.t.start;
        whole += Ms(took);
        firstWindow += Ms(host.t.firstWindow - host.t.start);
        longestGap += Ms(std::max(host.t.longestGap, end - host.t.last));

        // Again, cancelled halfway.
        const int chances = host.t.chances;
        host.t = Timeline{};
        host.t.cancelAt = std::max(1, chances / 2);
        RunWork(work, persons, host, *doc);
        cancel += Ms(Clock::now() - host.t.cancelled);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        doc.reset();
        DeferredFree::Wait();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["persons"] = static_cast<double>(persons);
    state.counters["whole_ms"] = whole / n;
    state.counters["first_window_ms"] = firstWindow / n;
    state.counters["longest_gap_ms"] = longestGap / n;
    state.counters["cancel_ms"] = cancel / n;
}
// Arguments: the work (0 open GEDCOM, 1 open a database file, 2 save one, 3 export GEDCOM), the
// persons.
BENCHMARK(BM_LongWork)
    ->ArgsProduct({{openGedcom, openDatabase, saveDatabase, saveGedcom}, {100000, 600000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
