/*
 * Tests the walks that number a person's ancestors and descendants by generation and by order
 * within a family. MarkRelatives clears old marks, gives the current person generation 0, then
 * marks ancestors with negative and descendants with positive generations, returning the greatest
 * depth each way. The marks sit on the registry's persons, so a test reads them there after the
 * walk. Plain recursive versions serve as the reference on small random families, while fixed
 * families cover loops, the 25-generation limit, collapsed lineages and very deep chains.
 */
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The walks exactly as first described: every line, in list order, recursively. Only for
// small families.
int LiteralAncestors(CKinfolioDoc& doc, CPerson* p, int depth) {
    // Starting from the person's own depth means that one without stored ancestors returns it, so
    // the final result is the deepest generation reached.
    int result = depth;
    int k = 0;
    for (const std::string& a : p->m_ancestors) {
        CPerson* q = doc.LookupPerson(a);
        if (!q)
            continue;
        // A person reached by several lines is marked again each time, so the last line walked
        // decides. The order counts only names found in the registry: a missing first parent
        // leaves order 1 to the second.
        q->SetGeneration(-(depth + 1));
        q->SetOrder(++k);
        result = std::max(result, LiteralAncestors(doc, q, depth + 1));
    }
    return result;
}

int LiteralDescendants(CKinfolioDoc& doc, CPerson* p, int depth) {
    // Persons at generation 25 are marked by their parent's call, but their own children are not.
    // This limit also ends the recursion on loops.
    if (depth >= 25)
        return depth;
    std::vector<CPerson*> children;
    doc.FindRelatives(p->m_strName, &children, nullptr);
    int result = depth;
    int i = 0;
    // A child that lists this parent twice occurs twice here and keeps the later order.
    for (CPerson* c : children) {
        c->SetGeneration(depth + 1);
        c->SetOrder(++i);
        result = std::max(result, LiteralDescendants(doc, c, depth + 1));
    }
    return result;
}

void ClearMarks(CKinfolioDoc& doc) {
    for (auto& e : doc.m_mapPersons) {
        e.value->m_nTag = 0;
        e.value->m_nOrder = 0;
    }
}

void LiteralMarkRelatives(CKinfolioDoc& doc, int* a, int* d) {
    *a = *d = 0;
    // Clearing comes before the early return, so that without a current person everyone still ends
    // up unmarked, as after MarkRelatives. The ancestors are then walked before the descendants,
    // whose marks must win on a loop.
    ClearMarks(doc);
    CPerson* c = doc.LookupPerson(doc.m_current.m_strName);
    if (doc.m_current.m_strName.empty() || !c)
        return;
    c->SetGeneration(0);
    *a = LiteralAncestors(doc, c, 0);
    *d = LiteralDescendants(doc, c, 0);
}

using Marks = std::vector<std::tuple<std::string, int, int>>;

// Copies the raw marks in registry order, so two snapshots of an unchanged registry can be
// compared entry by entry.
Marks MarksOf(const CKinfolioDoc& doc) {
    Marks m;
    for (const auto& e : doc.m_mapPersons)
        m.emplace_back(e.key(), e.value->m_nTag, e.value->m_nOrder);
    return m;
}

// The number of lines the literal walks would follow, capped, so that the tests run it only
// where it finishes.
double LinesUp(CKinfolioDoc& doc, const std::string& name, std::map<std::string, double>& memo) {
    if (auto it = memo.find(name); it != memo.end())
        return it->second;
    // The person counts as one line, and each stored ancestor adds its own count. For A with
    // parent B with parent C this gives C 1, B 2 and A 3.
    double n = 1;
    memo[name] = 1e18; // a loop: never walk it literally
    if (CPerson* p = doc.LookupPerson(name))
        for (const std::string& a : p->m_ancestors)
            if (doc.LookupPerson(a))
                n += LinesUp(doc, a, memo);
    return memo[name] = std::min(n, 1e18);
}

double LinesDown(CKinfolioDoc& doc, const std::string& name, int depth,
                 std::map<std::pair<std::string, int>, double>& memo) {
    if (depth >= 25)
        return 1;
    // The depth belongs to the key because the same person has fewer generations left below the
    // limit when reached later. A loop needs no marker here, since the depth grows with each call.
    if (auto it = memo.find({name, depth}); it != memo.end())
        return it->second;
    std::vector<CPerson*> children;
    doc.FindRelatives(name, &children, nullptr);
    double n = 1;
    for (CPerson* c : children)
        n += LinesDown(doc, c->m_strName, depth + 1, memo);
    return memo[{name, depth}] = std::min(n, 1e18);
}

std::string Name(int i) {
    return "Person " + std::to_string(i);
}

class WalkTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Current(const std::string& name) {
        doc.GoToPerson(name);
        ASSERT_EQ(doc.m_current.m_strName, name);
    }
    // The name must be in the registry, as the lookup's result is used unchecked.
    int Generation(const std::string& name) { return doc.LookupPerson(name)->GetGeneration(); }
    int Order(const std::string& name) { return doc.LookupPerson(name)->GetOrder(); }

    // Members are built in declaration order, so the host must precede the document that is
    // constructed with it.
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
};

} // namespace

TEST_F(WalkTest, NoCurrentPersonLinksNobody) {
    AddPerson(doc, "John Smith", {"Peter Smith"});
    AddPerson(doc, "Peter Smith");
    // A leftover mark shows that the reset happens even when there is nobody to walk from.
    doc.LookupPerson("Peter Smith")->SetGeneration(5);
    int a = -1, d = -1;
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(Generation("Peter Smith"), -1000) << "reset";
    EXPECT_EQ(Generation("John Smith"), -1000);
    doc.m_current.m_strName = "Not Stored";
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a + d, 0);
    EXPECT_EQ(Generation("John Smith"), -1000);
}

// Sib shares the parent Y with C, and Partner shares a child with C, yet neither is on a direct
// line, so both keep the unmarked generation -1000.
TEST_F(WalkTest, OnlyTheDirectLinesAreMarked) {
    AddPerson(doc, "X");
    AddPerson(doc, "Y");
    AddPerson(doc, "Gx1");
    AddPerson(doc, "Gx2");
    doc.LookupPerson("X")->m_ancestors = {"Gx1", "Gx2"};
    AddPerson(doc, "C", {"X", "Y"});
    AddPerson(doc, "Sib", {"Y"});
    AddPerson(doc, "Partner");
    AddPartner(doc, "C", "Partner");
    AddPerson(doc, "Kid1", {"C", "Partner"});
    AddPerson(doc, "Kid2", {"Gone", "C"}); // the first parent was removed
    AddPerson(doc, "Grandkid", {"Kid1"});
    Current("C");
    int a = 0, d = 0;
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(Generation("C"), 0);
    EXPECT_EQ(Order("C"), 0);
    EXPECT_EQ(std::make_pair(Generation("X"), Order("X")), std::make_pair(-1, 1));
    EXPECT_EQ(std::make_pair(Generation("Y"), Order("Y")), std::make_pair(-1, 2));
    EXPECT_EQ(Generation("Gx1"), -2);
    EXPECT_EQ(Generation("Gx2"), -2);
    EXPECT_EQ(Generation("Sib"), -1000);
    EXPECT_EQ(Generation("Partner"), -1000);
    // The two children are numbered as the registry yields them, which need not be the order they
    // were added in, so the expected order is taken from its keys.
    std::vector<std::string> kids;
    for (const std::string& key : RegistryKeys(doc))
        if (key == "Kid1" || key == "Kid2")
            kids.push_back(key);
    EXPECT_EQ(Generation(kids[0]), 1);
    EXPECT_EQ(Order(kids[0]), 1);
    EXPECT_EQ(Order(kids[1]), 2) << "children in registry order";
    EXPECT_EQ(Generation("Grandkid"), 2);
}

// Person 0 heads a chain of 31, each the parent of the next. Person 25 is the last one marked, and
// a walk started at depth 25 returns at once.
TEST_F(WalkTest, DescendantsStopAtTwentyFiveGenerations) {
    AddPerson(doc, Name(0));
    for (int i = 1; i <= 30; ++i)
        AddPerson(doc, Name(i), {Name(i - 1).c_str()});
    Current(Name(0));
    int a = 0, d = 0;
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 25);
    EXPECT_EQ(Generation(Name(25)), 25);
    EXPECT_EQ(Generation(Name(26)), -1000);
    EXPECT_EQ(doc.MarkDescendants(doc.LookupPerson(Name(0)), 25), 25) << "already at the limit";
}

TEST_F(WalkTest, LoopsInTheAncestorLinksEnd) {
    // A and B each the other's parent, C a child of A, and D its own parent.
    AddPerson(doc, "A", {"B"});
    AddPerson(doc, "B", {"A"});
    AddPerson(doc, "C", {"A"});
    AddPerson(doc, "D", {"D"});
    Current("C");
    int a = 0, d = 0;
    doc.MarkRelatives(&a, &d);
    // From C the walk goes to A at -1 and B at -2, then meets A again and stops, leaving A's first
    // mark in place.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(Generation("A"), -1);
    EXPECT_EQ(Generation("B"), -2);

    // On a loop a person is an ancestor and a descendant; the descendants' marks stay.
    Current("A");
    doc.MarkRelatives(&a, &d);
    // B is one generation up, and A, met again above it, is not counted a second time.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 25);
    int literalD = LiteralDescendants(doc, doc.LookupPerson("A"), 0);
    EXPECT_EQ(literalD, 25);
    Current("D");
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 25);
    EXPECT_EQ(Generation("D"), 25) << "its own child, down to the limit";
}

TEST_F(WalkTest, ALineageCollapsedOnItselfForFortyGenerations) {
    // Every person of a generation has both persons of the one above as parents: 2^40 lines
    // for the walk that follows each.
    for (int g = 40; g >= 1; --g)
        for (int s = 0; s < 2; ++s) {
            CPerson& p = AddPerson(doc, "G" + std::to_string(g) + (s ? "b" : "a"));
            if (g < 40)
                p.m_ancestors = {"G" + std::to_string(g + 1) + "a",
                                 "G" + std::to_string(g + 1) + "b"};
        }
    AddPerson(doc, "Heir", {"G1a", "G1b"});
    Current("Heir");
    int a = 0, d = 0;
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, 40);
    for (int g = 1; g <= 40; ++g) {
        EXPECT_EQ(Generation("G" + std::to_string(g) + "a"), -g);
        EXPECT_EQ(Order("G" + std::to_string(g) + "a"), 1);
        EXPECT_EQ(Order("G" + std::to_string(g) + "b"), 2);
    }
    // And downward from the top: every generation reached, cut at 25.
    Current("G40a");
    // Generation g lies 40 - g below the top, so G15a is at 25 and G14a, at 26, is out of reach.
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(d, 25);
    EXPECT_EQ(Generation("G15a"), 25);
    EXPECT_EQ(Generation("G14a"), -1000);
}

TEST_F(WalkTest, SameMarksAsTheLiteralWalkOnCollapsedFamilies) {
    // A fixed seed makes a failing round repeatable by its number.
    std::mt19937 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        doc.DeleteContents();
        const int n = 2 + static_cast<int>(rng() % 13);
        // Parents are older, that is later in the numbering: no loops. Small numbers make
        // cousins marry; "Gone" names lead nowhere; some lists repeat a name, as files may.
        for (int i = 0; i < n; ++i) {
            CPerson& p = AddPerson(doc, Name(i));
            const int parents = static_cast<int>(rng() % 3);
            // The last person gets no parents, which also keeps the modulus below at 1 or more.
            // With n = 5 and i = 3 it is 1, so only Person 4 can be chosen.
            for (int k = 0; k < parents && i + 1 < n; ++k) {
                const unsigned r = rng() % 10;
                if (r == 0)
                    p.m_ancestors.push_back("Gone " + std::to_string(k));
                else if (r == 1 && !p.m_ancestors.empty())
                    p.m_ancestors.push_back(p.m_ancestors.back());
                else
                    p.m_ancestors.push_back(Name(i + 1 + static_cast<int>(rng() % (n - i - 1))));
            }
        }
        const std::string current = Name(static_cast<int>(rng() % n));
        doc.GoToPerson(current);
        int la = 0, ld = 0, a = 0, d = 0;
        // The literal walk's marks must be copied before MarkRelatives runs, because both write to
        // the same persons.
        LiteralMarkRelatives(doc, &la, &ld);
        const Marks expected = MarksOf(doc);
        doc.MarkRelatives(&a, &d);
        ASSERT_EQ(MarksOf(doc), expected) << "round " << round;
        ASSERT_EQ(a, la) << "round " << round;
        ASSERT_EQ(d, ld) << "round " << round;
    }
}

TEST_F(WalkTest, SameDescendantMarksAsTheLiteralWalkWithLoops) {
    // The descendant walk ends by its depth limit even on loops, so the literal walk can be
    // compared there, wherever its lines are few enough to be walked.
    std::mt19937 rng(77);
    int compared = 0;
    for (int round = 0; round < 1500; ++round) {
        doc.DeleteContents();
        const int n = 2 + static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i) {
            CPerson& p = AddPerson(doc, Name(i));
            // A quarter of the persons list two parents and the others none or one. Any person may
            // be drawn, even the child itself, so loops of every length up to n can arise.
            const int parents = static_cast<int>(rng() % 4 == 0 ? 2 : rng() % 2);
            for (int k = 0; k < parents; ++k)
                p.m_ancestors.push_back(Name(static_cast<int>(rng() % n)));
        }
        CPerson* start = doc.LookupPerson(Name(static_cast<int>(rng() % n)));
        std::map<std::pair<std::string, int>, double> memo;
        if (LinesDown(doc, start->m_strName, 0, memo) > 5000)
            continue;
        ++compared;
        ClearMarks(doc);
        const int expectedDepth = LiteralDescendants(doc, start, 0);
        const Marks expected = MarksOf(doc);
        // MarkDescendants is called directly here, so the literal walk's marks are cleared by
        // hand; left in place, they would hide a person it failed to mark.
        ClearMarks(doc);
        ASSERT_EQ(doc.MarkDescendants(start, 0), expectedDepth) << "round " << round;
        ASSERT_EQ(MarksOf(doc), expected) << "round " << round;
    }
    // Rounds with too many lines are skipped, so this makes sure that enough were really compared.
    EXPECT_GT(compared, 300);
}

TEST_F(WalkTest, TheWalksFromAnyPersonAndDepth) {
    AddPerson(doc, "A", {"B"});
    AddPerson(doc, "B", {"C"});
    AddPerson(doc, "C");
    std::map<std::string, double> memo;
    EXPECT_EQ(LinesUp(doc, "A", memo), 3);
    // Depths count on from the given start: B gets -4, C gets -5, and 5 is returned.
    EXPECT_EQ(doc.MarkAncestors(doc.LookupPerson("A"), 3), 5);
    EXPECT_EQ(Generation("C"), -5);
    // A copy outside the registry walks its own ancestor list.
    CPerson copy;
    copy.m_strName = "A";
    copy.m_ancestors = {"C"};
    // The registry's A lists B, but the copy lists C, so C lands at -1 instead of -2.
    EXPECT_EQ(doc.MarkAncestors(&copy, 0), 1);
    EXPECT_EQ(Generation("C"), -1);
    copy.m_strName = "C";
    EXPECT_EQ(doc.MarkDescendants(&copy, 0), 2) << "children by name";
    EXPECT_EQ(Generation("B"), 1);
    EXPECT_EQ(Generation("A"), 2);
}

TEST_F(WalkTest, ADeepChainNeedsNoDeepStack) {
    // Deep enough that a recursive walk would overflow the stack under the sanitizers.
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<CPerson>();
        p->m_strName = Name(i);
        if (i + 1 < n)
            p->m_ancestors.push_back(Name(i + 1));
        // The key is copied first because the order in which arguments are evaluated is
        // unspecified, and p may already have been moved from.
        const std::string key = p->m_strName;
        doc.m_mapPersons.SetAt(key, std::move(p));
    }
    Current(Name(0));
    int a = 0, d = 0;
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(a, n - 1);
    EXPECT_EQ(Generation(Name(n - 1)), -(n - 1));
    // The last person is the oldest, so this walk goes down the same chain and is cut at 25.
    Current(Name(n - 1));
    doc.MarkRelatives(&a, &d);
    EXPECT_EQ(d, 25);
}
