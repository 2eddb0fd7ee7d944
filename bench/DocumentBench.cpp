// Opening and saving a 16,000-person database, and GoToPerson among 100,000 persons.
#include "document/CKinfolioDoc.h"
#include "platform/Archive.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Answers every message with OK at once, so that no question holds up a measured run.
class QuietHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
};

// Families of four: two parents and two children who name them, each couple a partnership.
void Fill(CKinfolioDoc& doc, int persons) {
    // Names follow from the index alone, so relatives can be named without a lookup. For i = 4 to
    // 7 the family is 1: Person4 and Person5 are the parents, Person6 and Person7 list both as
    // ancestors.
    for (int i = 0; i < persons; ++i) {
        const int family = i / 4;
        const std::string last = "Family" + std::to_string(family);
        auto p = std::make_unique<CPerson>();
        p->m_strName = "Person" + std::to_string(i) + " " + last;
        p->m_born.m_nYear = static_cast<int16_t>(1800 + i % 200);
        p->m_strBiography = "Born in a small town. Worked on the land.";
        if (i % 4 >= 2) {
            p->m_ancestors.push_back("Person" + std::to_string(family * 4) + " " + last);
            p->m_ancestors.push_back("Person" + std::to_string(family * 4 + 1) + " " + last);
        } else if (i % 4 == 1) {
            // Added at the second parent, so each full family gives one partnership: 12,000
            // persons make 3,000.
            doc.m_listPartners.push_back(std::make_unique<CPartner>(
                "Person" + std::to_string(i - 1) + " " + last, p->m_strName, "1820", ""));
        }
        // The key is a copy of its own because the next call gives the person away.
        const std::string key = p->m_strName;
        doc.m_mapPersons.SetAt(key, std::move(p));
    }
}

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// The document is filled before the loop, so only saving is timed.
void BM_Save16000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    Fill(doc, 12000); // plus 3,000 partnerships: below the format's object limit
    const std::string path = TempFile("kinfolio-bench-save.fam");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Save16000)->Unit(benchmark::kMillisecond);

void BM_Open16000(benchmark::State& state) {
    QuietHost host;
    const std::string path = TempFile("kinfolio-bench-open.fam");
    {
        // The inner block destroys the document that wrote the file before any opening is timed.
        CKinfolioDoc doc(host);
        Fill(doc, 12000);
        doc.OnSaveDocument(path);
    }
    for (auto _ : state) {
        // A fresh document for each pass; its construction and destruction are part of the
        // measured time.
        CKinfolioDoc doc(host);
        benchmark::DoNotOptimize(doc.OnOpenDocument(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_Open16000)->Unit(benchmark::kMillisecond);

void BM_GoToPerson100000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    Fill(doc, 100000);
    int i = 0;
    for (auto _ : state) {
        doc.GoToPerson("Person" + std::to_string(i) + " Family" + std::to_string(i / 4));
        // 4099 shares no factor with 100,000, so the steps reach every person before one repeats:
        // 0, 4099, 8198 and so on. The name built above must match the pattern in Fill, as in
        // "Person4099 Family1024".
        i = (i + 4099) % 100000;
    }
}
BENCHMARK(BM_GoToPerson100000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Person8 is the first parent of family 2, with Person10 and Person11 as children and no ancestors
// listed.
void BM_FindRelatives100000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    Fill(doc, 100000);
    std::vector<CPerson*> children, siblings;
    for (auto _ : state)
        doc.FindRelatives("Person8 Family2", &children, &siblings);
}
BENCHMARK(BM_FindRelatives100000)->Unit(benchmark::kMillisecond);

// The same person has a single partnership, with Person9, among the 25,000 in the list.
void BM_FillPartnerText100000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    Fill(doc, 100000);
    std::vector<std::string> lines;
    for (auto _ : state)
        doc.FillPartnerText("Person8 Family2", lines);
}
BENCHMARK(BM_FillPartnerText100000)->Unit(benchmark::kMillisecond);

void BM_WalkRegistry100000(benchmark::State& state) {
    QuietHost host;
    CKinfolioDoc doc(host);
    Fill(doc, 100000);
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& e : doc.m_mapPersons)
            n += e.value->m_ancestors.size();
        // Using the sum keeps the compiler from dropping the walk. Half of the persons list two
        // ancestors each, so it comes to 100,000.
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkRegistry100000)->Unit(benchmark::kMillisecond);

} // namespace
