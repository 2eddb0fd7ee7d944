// Marking the relatives of the current person by generation.
//
// Walked line by line, in list order, a person reached along several lines is marked again on
// each and keeps the marks of the last: the line whose list positions, read from the start,
// are greatest. Families with cousin marriages reach one ancestor along more lines than can
// ever be walked (they double with every generation), so the walks below try the positions
// from last to first and meet every person first along exactly that greatest line; they mark
// it there and go no further through it. The generation counts are the longest lines, which
// the same walk finds as it closes each person.
//
// The walks keep their own stacks: a line may be as long as the database.

#include "document/CKinfolioDoc.h"
#include "document/ChildrenIndex.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kDescendantDepthLimit = 25;

// The ancestors of `start` at `depth`, from its own ancestor list. Returns the greatest depth
// reached.
int WalkAncestors(const CKinfolioDoc& doc, CPerson* start, int depth) {
    struct Node {
        bool closed = false; // all its lines upward are known
        int32_t longest = 0; // the longest of them, once closed
    };
    std::unordered_map<const CPerson*, Node> nodes;
    struct Frame {
        CPerson* person;
        size_t begin; // its ancestors found in the registry, in `found`
        size_t next;  // positions still to try, counted down
        int32_t depth;
        int32_t longest;
    };
    std::vector<Frame> stack;
    std::vector<CPerson*> found;
    auto open = [&](CPerson* p, int32_t d) {
        const size_t begin = found.size();
        for (const std::string& name : p->m_ancestors)
            if (CPerson* q = doc.LookupPerson(name))
                found.push_back(q);
        stack.push_back({p, begin, found.size() - begin, d, 0});
    };

    nodes[start];
    open(start, depth);
    int32_t result = 0;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 0) {
            const int32_t longest = f.longest;
            nodes[f.person] = {true, longest};
            found.resize(f.begin);
            stack.pop_back();
            if (stack.empty())
                result = longest;
            else
                stack.back().longest = std::max(stack.back().longest, longest + 1);
            continue;
        }
        --f.next;
        CPerson* q = found[f.begin + f.next];
        const auto [it, isNew] = nodes.try_emplace(q);
        if (!isNew) {
            // Closed: met before along a greater line. Open: an ancestor of itself, and the
            // loop ends here.
            if (it->second.closed)
                f.longest = std::max(f.longest, it->second.longest + 1);
            continue;
        }
        // The position counts only the ancestors found in the registry.
        q->SetGeneration(-(f.depth + 1));
        q->SetOrder(static_cast<int32_t>(f.next + 1));
        open(q, f.depth + 1); // f is not used after this
    }
    return depth + result;
}

// The descendants of `start` (a registry person) at `depth`, down to the depth limit. A person
// may be reached at several depths, and the limit cuts the deeper lines sooner, so what is
// walked once is a person at a depth, first along the greatest line to it. A loop in the links
// can lead a line back to a person it has already passed; that longer line is the greater one,
// so a mark made on the line now being walked gives way to it.
int WalkDescendants(const ChildrenIndex& ix, CPerson* start, int depth) {
    if (depth >= kDescendantDepthLimit)
        return depth;
    struct Node {
        uint64_t low = 0; // the levels it was reached at, below 64
        std::vector<bool> high;
        int32_t markLevel = -1;
        bool Insert(int level) {
            if (level < 64) {
                const uint64_t bit = uint64_t{1} << level;
                const bool isNew = !(low & bit);
                low |= bit;
                return isNew;
            }
            const size_t i = static_cast<size_t>(level - 64);
            if (high.size() <= i)
                high.resize(i + 1);
            const bool isNew = !high[i];
            high[i] = true;
            return isNew;
        }
    };
    std::unordered_map<const CPerson*, Node> nodes;
    struct Frame {
        CPerson* person;
        size_t begin; // its children, in `children`
        size_t next;  // children still to try, counted down
    };
    // Entry k of the stack is the person at level k of the line being walked.
    std::vector<Frame> stack;
    std::vector<CPerson*> children;
    auto open = [&](CPerson* p) {
        const size_t begin = children.size();
        ix.AppendChildren(p->m_strName, children);
        stack.push_back({p, begin, children.size() - begin});
    };

    nodes[start].Insert(0);
    open(start);
    int deepest = 0;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 0) {
            children.resize(f.begin);
            stack.pop_back();
            continue;
        }
        --f.next;
        CPerson* c = children[f.begin + f.next];
        const int32_t order = static_cast<int32_t>(f.next + 1);
        const int level = static_cast<int>(stack.size());
        Node& node = nodes[c];
        if (!node.Insert(level))
            continue;
        const int32_t m = node.markLevel;
        if (m < 0 || (m < level && stack[static_cast<size_t>(m)].person == c)) {
            c->SetGeneration(depth + level);
            c->SetOrder(order);
            node.markLevel = level;
        }
        deepest = std::max(deepest, level);
        if (depth + level < kDescendantDepthLimit)
            open(c); // f is not used after this
    }
    return depth + deepest;
}

} // namespace

void CKinfolioDoc::MarkRelatives(int* pAncestorGens, int* pDescendantGens) {
    int ancestors = 0;
    int descendants = 0;
    for (auto& entry : m_mapPersons) {
        entry.value->m_nTag = 0;
        entry.value->m_nOrder = 0;
    }
    const ChildrenIndex& children = Children();
    CPerson* current = m_current.m_strName.empty() ? nullptr : LookupPerson(m_current.m_strName);
    if (current) {
        current->SetGeneration(0);
        ancestors = WalkAncestors(*this, current, 0);
        descendants = WalkDescendants(children, current, 0);
    }
    if (pAncestorGens)
        *pAncestorGens = ancestors;
    if (pDescendantGens)
        *pDescendantGens = descendants;
}

int CKinfolioDoc::MarkAncestors(CPerson* p, int depth) {
    return p ? WalkAncestors(*this, p, depth) : depth;
}

int CKinfolioDoc::MarkDescendants(CPerson* p, int depth) {
    if (!p || depth >= kDescendantDepthLimit)
        return depth;
    // Children are found by name, and only for a name in the registry; a copy of a registry
    // person has that person's children.
    CPerson* stored = LookupPerson(p->m_strName);
    if (!stored)
        return depth;
    return WalkDescendants(Children(), stored, depth);
}
