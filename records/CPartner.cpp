/*
 * Pairs two names with a began and an ended date, and finds the name opposite a given one.
 * Construction, copying, destruction and the methods that write names all go through one
 * process-wide counter, which Revision reads. Setting a date alone leaves that counter still.
 */
#include "records/CPartner.h"

#include "platform/Archive.h"

#include <atomic>

namespace {

std::atomic<uint64_t> g_revision{0};

void Changed() {
    // Relaxed order suffices for a bare count; it publishes no other data between threads.
    g_revision.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

uint64_t CPartner::Revision() {
    return g_revision.load(std::memory_order_relaxed);
}

CPartner::CPartner() {
    Changed();
}

CPartner::CPartner(std::string_view name1, std::string_view name2, std::string_view began,
                   std::string_view ended)
    : m_began(began), m_ended(ended), m_strPartner1(name1), m_strPartner2(name2) {
    Changed();
}

// Declaring the copy operations suppresses implicit moves, so moving a partnership copies it and
// counts as well.
CPartner::CPartner(const CPartner& other)
    : m_began(other.m_began), m_ended(other.m_ended), m_strPartner1(other.m_strPartner1),
      m_strPartner2(other.m_strPartner2) {
    Changed();
}

CPartner& CPartner::operator=(const CPartner& other) {
    m_began = other.m_began;
    m_ended = other.m_ended;
    m_strPartner1 = other.m_strPartner1;
    m_strPartner2 = other.m_strPartner2;
    Changed();
    return *this;
}

CPartner::~CPartner() {
    Changed();
}

void CPartner::SetPartner1(std::string_view name) {
    m_strPartner1 = name;
    Changed();
}

void CPartner::SetPartner2(std::string_view name) {
    m_strPartner2 = name;
    Changed();
}

bool CPartner::Involves(std::string_view name) const {
    return name == m_strPartner1 || name == m_strPartner2;
}

std::string CPartner::OtherPartner(std::string_view name) const {
    if (name == m_strPartner1)
        return m_strPartner2;
    if (name == m_strPartner2)
        return m_strPartner1;
    return std::string();
}

std::string CPartner::Describe(std::string_view name) const {
    const std::string other = OtherPartner(name);
    // Empty when the name is on neither side, or when the opposite name is itself empty.
    if (other.empty())
        return std::string();
    // Format follows g_bAltDateOrder, so flipping it turns 6/1/1920 into 1/6/1920 and an earlier
    // line no longer matches.
    return other + ": " + m_began.Format() + " to " + m_ended.Format();
}

void CPartner::RenamePartner(std::string_view oldName, std::string_view newName) {
    if (oldName == m_strPartner1)
        m_strPartner1 = newName;
    else if (oldName == m_strPartner2)
        m_strPartner2 = newName;
    else
        return;
    Changed();
}

void CPartner::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_strPartner1);
        ar.WriteString(m_strPartner2);
        ar << m_began << m_ended;
    } else {
        m_strPartner1 = ar.ReadString();
        m_strPartner2 = ar.ReadString();
        // Counted as soon as the names are replaced, so an exception while reading the dates
        // cannot hide the change.
        Changed();
        ar >> m_began >> m_ended;
    }
}
