#pragma once
// A person's ancestor names, as a list that reports its changes. Moving from one person to the
// next shows the children and siblings of the new one, and finding those by reading every
// person's list costs milliseconds in a large database; the document keeps an index of who
// names whom instead. Every change to any list moves a process-wide revision on, so the index
// can tell at a glance whether it still holds, whoever made the change.
//
// The list reads like a std::vector<std::string> and converts to one; it can be changed only
// through its own members (there are no mutable iterators), and an assignment that leaves the
// names as they were is no change. A list that no index can know (the document's working copy
// of the current person) is told so, and its changes are not counted.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class AncestorList {
public:
    using value_type = std::string;
    using size_type = std::size_t;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    // The number of changes made to ancestor lists so far, by any list.
    static uint64_t Revision();

    AncestorList() = default;
    AncestorList(std::vector<std::string> names) : m_names(std::move(names)) {}
    AncestorList(std::initializer_list<std::string> names) : m_names(names) {}
    // A new list is in no index yet, so making one is no change. It is counted, whatever the
    // list it was made from: being counted belongs to where a list lives, not to its names, and
    // assignments keep it as well.
    AncestorList(const AncestorList& other) : m_names(other.m_names) {}
    AncestorList(AncestorList&& other) noexcept : m_names(std::move(other.m_names)) {}
    AncestorList& operator=(const AncestorList& other);
    AncestorList& operator=(AncestorList&& other) noexcept;
    AncestorList& operator=(std::vector<std::string> names);
    AncestorList& operator=(std::initializer_list<std::string> names);
    // An index may still point into the names.
    ~AncestorList();

    // While one lives on a thread, the lists that thread changes move the revision on once, when
    // the last one ends, instead of at every change: threads that fill many lists side by side
    // would otherwise take turns at the one counter.
    class ChangeBatch {
    public:
        ChangeBatch();
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;
    };

    // From now on the list's changes leave the revision alone.
    void StopCounting() { m_counted = false; }

    const std::vector<std::string>& Names() const { return m_names; }
    operator const std::vector<std::string>&() const { return m_names; }

    const_iterator begin() const { return m_names.begin(); }
    const_iterator end() const { return m_names.end(); }
    size_type size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    const std::string& operator[](size_type i) const { return m_names[i]; }
    const std::string& back() const { return m_names.back(); }
    const std::string* data() const { return m_names.data(); }

    void push_back(std::string name);
    void emplace_back(std::string_view name) { push_back(std::string(name)); }
    void pop_back();
    void erase(const_iterator where);
    void clear();
    void reserve(size_type n) { m_names.reserve(n); }
    void swap(size_type i, size_type j);

    friend bool operator==(const AncestorList& a, const AncestorList& b) {
        return a.m_names == b.m_names;
    }
    friend bool operator==(const AncestorList& a, const std::vector<std::string>& b) {
        return a.m_names == b;
    }

private:
    void Changed() const;
    std::vector<std::string> m_names;
    bool m_counted = true;
};
