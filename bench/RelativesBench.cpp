// The relatives walk in a database of 100,000 persons.
#include "document/CKinfolioDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

class QuietHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
};

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "text" + to_string() when optimising.
std::string Num(const char* prefix, size_t n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

void Add(CKinfolioDoc& doc, const std::string& name, std::vector<std::string> ancestors = {}) {
    auto p = std::make_unique<CPerson>();
    p->m_strName = name;
    p->m_ancestors = std::move(ancestors);
    doc.m_mapPersons.SetAt(name, std::move(p));
}

// Unrelated families of four (two parents, two children) up to `total` persons.
void FillUnrelated(CKinfolioDoc& doc, size_t total) {
    for (size_t i = 0; doc.m_mapPersons.size() < total; ++i) {
        const std::string last = Num(" Other", i / 4);
        const std::string a = Num("Parent", i / 4 * 4) + last;
        const std::string b = Num("Parent", i / 4 * 4 + 1) + last;
        if (i % 4 < 2)
            Add(doc, Num("Parent", i) + last);
        else
            Add(doc, Num("Child", i) + last, {a, b});
    }
}

// Times MarkRelatives from the person and reports the generations it found above and below.
void TimeMarkRelatives(benchmark::State& state, CKinfolioDoc& doc, const std::string& start) {
    doc.GoToPerson(start);
    int a = 0, d = 0;
    for (auto _ : state)
        doc.MarkRelatives(&a, &d);
    state.counters["ancestor_generations"] = a;
    state.counters["descendant_generations"] = d;
}

void BM_MarkRelatives10000Descendants(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    // A founder, each descendant with three children, and the children's other parents from
    // outside: 10,000 descendants in eight generations.
    Add(doc, "Founder");
    std::vector<std::string> generation{"Founder"};
    size_t descendants = 0;
    while (descendants < 10000) {
        std::vector<std::string> next;
        for (const std::string& parent : generation)
            for (int k = 0; k < 3 && descendants < 10000; ++k) {
                const std::string child = Num("D", descendants++);
                Add(doc, child + " Spouse");
                Add(doc, child, {parent, parent + " Spouse"});
                next.push_back(child);
            }
        generation = std::move(next);
    }
    FillUnrelated(doc, 100000);
    TimeMarkRelatives(state, doc, "Founder");
}
BENCHMARK(BM_MarkRelatives10000Descendants)->Unit(benchmark::kMillisecond);

void BM_MarkRelativesCollapsed30Generations(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    // Thirty generations of twelve persons, each with two parents among the twelve above: more
    // than 2^30 lines up from the heir onto 360 persons.
    std::mt19937 rng(1600);
    const int width = 12;
    auto name = [](int g, int i) {
        return Num("G", static_cast<size_t>(g)) + Num("-", static_cast<size_t>(i));
    };
    for (int g = 30; g >= 1; --g)
        for (int i = 0; i < width; ++i) {
            std::vector<std::string> parents;
            if (g < 30) {
                const int f = static_cast<int>(rng() % width);
                const int m = (f + 1 + static_cast<int>(rng() % (width - 1))) % width;
                parents = {name(g + 1, f), name(g + 1, m)};
            }
            Add(doc, name(g, i), parents);
        }
    Add(doc, "Heir", {name(1, 0), name(1, 1)});
    FillUnrelated(doc, 100000);
    TimeMarkRelatives(state, doc, "Heir");
}
BENCHMARK(BM_MarkRelativesCollapsed30Generations)->Unit(benchmark::kMillisecond);

void BM_MarkRelativesChainOf1000000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    const int n = 1000000;
    for (int i = 0; i < n; ++i)
        Add(doc, Num("P", static_cast<size_t>(i)),
            i + 1 < n ? std::vector<std::string>{Num("P", static_cast<size_t>(i + 1))}
                      : std::vector<std::string>{});
    TimeMarkRelatives(state, doc, "P0");
}
BENCHMARK(BM_MarkRelativesChainOf1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
