#include "records/AncestorList.h"

#include <atomic>
#include <utility>

namespace {

// The program changes lists on one thread only; the counter is atomic all the same, so that a
// document used from another thread can never read a torn or missed revision.
std::atomic<uint64_t> g_revision{0};

// Of the thread's batches: how many are open, and whether a list changed within them.
thread_local int t_batches = 0;
thread_local bool t_changedInBatch = false;

} // namespace

AncestorList::ChangeBatch::ChangeBatch() {
    ++t_batches;
}

AncestorList::ChangeBatch::~ChangeBatch() {
    if (--t_batches == 0 && t_changedInBatch) {
        t_changedInBatch = false;
        g_revision.fetch_add(1, std::memory_order_relaxed);
    }
}

uint64_t AncestorList::Revision() {
    return g_revision.load(std::memory_order_relaxed);
}

void AncestorList::Changed() const {
    if (!m_counted)
        return;
    if (t_batches > 0)
        t_changedInBatch = true;
    else
        g_revision.fetch_add(1, std::memory_order_relaxed);
}

AncestorList& AncestorList::operator=(const AncestorList& other) {
    if (m_names != other.m_names) {
        m_names = other.m_names;
        Changed();
    }
    return *this;
}

AncestorList& AncestorList::operator=(AncestorList&& other) noexcept {
    if (m_names != other.m_names) {
        m_names = std::move(other.m_names);
        Changed();
    }
    return *this;
}

AncestorList& AncestorList::operator=(std::vector<std::string> names) {
    if (m_names != names) {
        m_names = std::move(names);
        Changed();
    }
    return *this;
}

AncestorList& AncestorList::operator=(std::initializer_list<std::string> names) {
    return *this = std::vector<std::string>(names);
}

// Even an empty list counts: the person it belonged to may have been replaced under its key
// by one with names.
AncestorList::~AncestorList() {
    Changed();
}

void AncestorList::push_back(std::string name) {
    m_names.push_back(std::move(name));
    Changed();
}

void AncestorList::pop_back() {
    m_names.pop_back();
    Changed();
}

void AncestorList::erase(const_iterator where) {
    m_names.erase(where);
    Changed();
}

void AncestorList::clear() {
    if (m_names.empty())
        return;
    m_names.clear();
    Changed();
}

void AncestorList::swap(size_type i, size_type j) {
    std::swap(m_names[i], m_names[j]);
    Changed();
}
