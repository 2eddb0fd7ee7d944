// Undo and Redo among 100,000 persons, and the memory a long history takes.
#include "bench/BenchData.h"
#include "bench/SyntheticDocument.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CPickPersonDlg.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

namespace {

// Answers the Enter Name dialog with the next name of its queue (typed), Edit Partnership with
// two dates, and every question with OK.
class ScriptHost : public QuietUiHost {
public:
    bool RunEnterName(CEnterNameDlg& dlg) override {
        if (names.empty())
            return false;
        dlg.m_strName = names.front();
        names.pop_front();
        dlg.OnOK();
        return true;
    }
    bool RunEditPartner(CEditPartnerDlg& dlg) override {
        dlg.m_strBegan = "6/1/1920";
        dlg.m_strEnded = "1950";
        return true;
    }
    std::deque<std::string> names;
};

// A husband of the family: a person with a partnership and children, whose removal takes the
// most back.
const SyntheticPerson& Husband(const SyntheticFamily& family, size_t couple) {
    return family.persons[static_cast<size_t>(family.couples[couple].husband)];
}

// Undo of Remove This Person (the person, the partnerships and the place in the registry back,
// and the person shown again, its lists built anew), or Redo of it; the other is taken
// unmeasured between.
void TimeRemovePersonStep(benchmark::State& state, bool redo) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(family, doc);
    doc.GoToPerson(Husband(family, family.couples.size() / 2).name);
    doc.OnRemovePerson();
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            doc.Undo();
            state.ResumeTiming();
            doc.Redo();
        } else {
            doc.Undo();
            state.PauseTiming();
            doc.Redo();
            state.ResumeTiming();
        }
    }
    if (doc.GetPersonCount() + 1 != family.persons.size())
        state.SkipWithError("undo and redo lost a person");
    state.counters["persons"] = static_cast<double>(family.persons.size());
}

void BM_UndoRemovePerson(benchmark::State& state) {
    TimeRemovePersonStep(state, false);
}
BENCHMARK(BM_UndoRemovePerson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedoRemovePerson(benchmark::State& state) {
    TimeRemovePersonStep(state, true);
}
BENCHMARK(BM_RedoRemovePerson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The heap a history of 1,000 commands holds at 100,000 persons: removals of parents with
// partnerships, renames of parents (every child's ancestor list), descendents and partners
// added, partnerships edited, and edits of the form stored on the way to the next person.
void BM_UndoHistoryMemory(benchmark::State& state) {
    const SyntheticFamily& family = FamilyOf(static_cast<size_t>(state.range(0)));
    const int commands = 1000;
    double mb = 0;
    size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptHost host;
        CKinfolioDoc doc(host);
        FillDocument(family, doc);
        for (int i = 0; i < commands; ++i) {
            const std::string name = Husband(family, static_cast<size_t>(i) * 37).name;
            const std::string fresh = "Person" + std::to_string(i) + " Undone";
            doc.GoToPerson(name);
            switch (i % 6) {
            case 0:
                doc.OnRemovePerson();
                break;
            case 1:
                host.names = {fresh};
                doc.OnRenamePerson();
                break;
            case 2:
                host.names = {fresh};
                doc.OnAddDescendent();
                break;
            case 3:
                host.names = {fresh};
                doc.OnAddPartner();
                break;
            case 4:
                host.names = {doc.m_arrPartnerText.empty() ? "" : doc.m_arrPartnerText.back()};
                doc.OnEditPartnership();
                break;
            case 5:
                doc.m_current.m_strBiography += " Emigrated in 1880.";
                doc.GoToPerson("");
                break;
            }
        }
        steps = doc.History().size();
        const double before = static_cast<double>(HeapBytesInUse());
        state.ResumeTiming();
        doc.History().Clear();
        state.PauseTiming();
        mb = (before - static_cast<double>(HeapBytesInUse())) / 1e6;
        state.ResumeTiming();
    }
    state.counters["MB"] = mb;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["persons"] = static_cast<double>(family.persons.size());
}
BENCHMARK(BM_UndoHistoryMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
