// The database on synthetic families: the file opened and saved, moving to a person, the name
// search, the commands that walk the registry, and the memory 100,000 persons take.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"
#include "document/CEnterNameDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/NameMapKeys.h"
#include "platform/DeferredFree.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// Answers the Enter Name dialog with the next name of its list, and every question with OK.
class ScriptHost : public QuietUiHost {
public:
    bool RunEnterName(CEnterNameDlg& dlg) override {
        dlg.m_strName = names[next++ % names.size()];
        dlg.OnOK();
        return true;
    }
    std::vector<std::string> names;
    size_t next = 0;
};

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("kinfolio-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Databases of 16,000 persons (as large as the old file format held) and of 100,000, each with
// partnerships in the same proportion as 300 to 16,000.
constexpr size_t PartnershipsFor(size_t persons) {
    return persons * 300 / 16000;
}

void BM_DatabaseSave(benchmark::State& state) {
    const size_t persons = static_cast<size_t>(state.range(0));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(FamilyOf(persons), doc, PartnershipsFor(persons));
    const std::string path = TempPath("save.fam");
    for (auto _ : state)
        if (!doc.OnSaveDocument(path))
            state.SkipWithError("the save failed");
    state.counters["persons"] = static_cast<double>(doc.GetPersonCount());
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_DatabaseSave)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DatabaseOpen(benchmark::State& state) {
    const size_t persons = static_cast<size_t>(state.range(0));
    QuietUiHost host;
    const std::string path = TempPath("open.fam");
    {
        CKinfolioDoc doc(host);
        FillDocument(FamilyOf(persons), doc, PartnershipsFor(persons));
        doc.GoToPerson(FamilyOf(persons).persons[persons / 2].name);
        doc.OnSaveDocument(path);
    }
    size_t opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CKinfolioDoc>(host);
        state.ResumeTiming();
        if (!doc->OnOpenDocument(path))
            state.SkipWithError("the open failed");
        opened = doc->GetPersonCount();
        state.PauseTiming();
        doc.reset();
        DeferredFree::Wait();
        state.ResumeTiming();
    }
    state.counters["persons"] = static_cast<double>(opened);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DatabaseOpen)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A gigabyte that is no database and no GEDCOM file: told from its first megabyte, the rest
// never read. (Random bytes at the start, a hole after them, so that the file costs no disk.)
void BM_JunkOpen(benchmark::State& state) {
    QuietUiHost host;
    const std::string path = TempPath("junk.bin");
    {
        std::mt19937 random(1);
        std::string start(2 << 20, '\0');
        for (char& c : start)
            c = static_cast<char>(random());
        std::ofstream(path, std::ios::binary) << start;
        std::filesystem::resize_file(path, uint64_t(1) << 30);
    }
    for (auto _ : state) {
        CKinfolioDoc doc(host);
        if (!doc.OnOpenDocument(path) || doc.GetFormatRead() != CKinfolioDoc::FileFormat::none)
            state.SkipWithError("the junk was not refused");
    }
    state.counters["GB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 30);
    std::filesystem::remove(path);
}
BENCHMARK(BM_JunkOpen)->Unit(benchmark::kMillisecond);

// Moving from person to person across the database, as clicks on the form's lists do.
void BM_GoToPerson(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    size_t i = 0;
    for (auto _ : state) {
        doc.GoToPerson(family.persons[i].name);
        i = (i + 7919) % family.persons.size();
    }
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_GoToPerson)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Find Person with a fragment no name holds: the whole registry is searched.
void BM_FindNameContaining(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.FindNameContaining("qxz", ""));
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_FindNameContaining)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Rename This Person on a parent with children, back and forth: every ancestor list and every
// partnership is looked at.
void BM_RenamePerson(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    ScriptHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    const std::string name = family.persons[family.couples[0].husband].name;
    host.names = {"Renamed Founder", name};
    doc.GoToPerson(name);
    for (auto _ : state)
        doc.OnRenamePerson();
    if (!doc.LookupPerson(name) && !doc.LookupPerson("Renamed Founder"))
        state.SkipWithError("the rename lost the person");
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_RenamePerson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Remove This Person, then the next person shown; the removed person is put back unmeasured.
void BM_RemovePerson(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SyntheticPerson& s = family.persons[i];
        i = (i + 7919) % family.persons.size();
        doc.GoToPerson(s.name);
        std::unique_ptr<CPerson> copy = std::make_unique<CPerson>();
        copy->CopyFrom(*doc.LookupPerson(s.name));
        state.ResumeTiming();
        doc.OnRemovePerson();
        state.PauseTiming();
        doc.m_mapPersons.SetAt(s.name, std::move(copy));
        state.ResumeTiming();
    }
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_RemovePerson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the database of 100,000 persons (and its partnerships) takes in memory, as it was
// filled directly and as a GEDCOM import leaves it.
void BM_MemoryFilled(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    double mb = 0;
    for (auto _ : state) {
        DeferredFree::Wait(); // nothing of an earlier database is freed while this one is counted
        const double before = static_cast<double>(HeapBytesInUse());
        auto doc = std::make_unique<CKinfolioDoc>(host);
        FillDocument(family, *doc);
        mb = (static_cast<double>(HeapBytesInUse()) - before) / 1e6;
        state.PauseTiming();
        doc.reset();
        DeferredFree::Wait();
        state.ResumeTiming();
    }
    state.counters["MB"] = mb;
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_MemoryFilled)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The list of Go To Person and of the name questions' "&Persons" button: every name of the
// registry in the program's collation.
void BM_PickPersonList(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    const NameMapKeys keys(doc.m_mapPersons);
    CPickPersonDlg dlg;
    dlg.m_pNameMap = &keys;
    for (auto _ : state)
        benchmark::DoNotOptimize(dlg.PickEntries());
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_PickPersonList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
