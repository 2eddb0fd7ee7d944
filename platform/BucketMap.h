#pragma once
// The string-keyed map of the old framework, kept for its order: many results of the program
// (the first match of a search, the person shown after a removal, the order of children and of
// the records in a file) follow the order in which that map's 17-bucket hash table is walked.
// The walk is reproduced exactly, while lookups go through a hash index of their own, so a
// lookup costs the same with a hundred keys as with a hundred thousand.
//
// Order: buckets 0 to 16 (BucketMapHash(key) % 17); within a bucket the most recently inserted
// key first. Replacing the value of a key keeps its place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// hash = hash * 33 + byte over the key's bytes taken as signed 8-bit values, in unsigned 16-bit
// arithmetic. The bytes are the key's Windows-1252 form when it has one (the character set the
// old files were written in), its UTF-8 bytes otherwise.
uint16_t BucketMapHash(std::string_view key);

template <typename T> class BucketMap {
public:
    static constexpr unsigned kBuckets = 17;

    class Entry {
    public:
        const std::string& key() const { return *m_key; }
        T value{};

    private:
        friend class BucketMap;
        const std::string* m_key = nullptr;
        Entry* m_prev = nullptr;
        Entry* m_next = nullptr;
        uint8_t m_bucket = 0;
    };

    template <bool Const> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;

        Iterator() = default;
        reference operator*() const { return *m_entry; }
        pointer operator->() const { return m_entry; }
        Iterator& operator++() {
            m_entry = m_map->NextEntry(m_entry);
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_entry == other.m_entry; }

    private:
        friend class BucketMap;
        Iterator(const BucketMap* map, Entry* entry) : m_map(map), m_entry(entry) {}
        const BucketMap* m_map = nullptr;
        Entry* m_entry = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    BucketMap() = default;
    BucketMap(const BucketMap&) = delete;
    BucketMap& operator=(const BucketMap&) = delete;
    BucketMap(BucketMap&& other) noexcept { *this = std::move(other); }
    BucketMap& operator=(BucketMap&& other) noexcept {
        m_index = std::move(other.m_index);
        m_heads = other.m_heads;
        other.m_heads.fill(nullptr);
        other.m_index.clear();
        return *this;
    }

    size_t size() const { return m_index.size(); }
    bool empty() const { return m_index.empty(); }

    iterator begin() { return iterator(this, FirstEntry()); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, FirstEntry()); }
    const_iterator end() const { return const_iterator(this, nullptr); }

    // The value stored under the key, or null.
    T* Lookup(std::string_view key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &it->second.value;
    }
    const T* Lookup(std::string_view key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &it->second.value;
    }
    bool Contains(std::string_view key) const { return m_index.find(key) != m_index.end(); }

    // Stores the value under the key. A new key goes to the front of its bucket; an existing key
    // keeps its place and gets the new value (the old one is destroyed).
    T& SetAt(std::string_view key, T value) {
        auto [it, inserted] = m_index.try_emplace(std::string(key));
        Entry& e = it->second;
        e.value = std::move(value);
        if (inserted) {
            e.m_key = &it->first;
            e.m_bucket = static_cast<uint8_t>(BucketMapHash(key) % kBuckets);
            e.m_next = m_heads[e.m_bucket];
            if (e.m_next)
                e.m_next->m_prev = &e;
            m_heads[e.m_bucket] = &e;
        }
        return e.value;
    }

    // Takes the key out and hands its value back; nothing when the key is not there.
    std::optional<T> Take(std::string_view key) {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return std::nullopt;
        Entry& e = it->second;
        Unlink(e);
        std::optional<T> value(std::move(e.value));
        m_index.erase(it);
        return value;
    }

    // Removes the key and destroys its value; false when the key is not there.
    bool RemoveKey(std::string_view key) { return Take(key).has_value(); }

    void RemoveAll() {
        m_heads.fill(nullptr);
        m_index.clear();
    }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry* FirstEntry() const {
        for (Entry* head : m_heads)
            if (head)
                return head;
        return nullptr;
    }
    Entry* NextEntry(const Entry* e) const {
        if (e->m_next)
            return e->m_next;
        for (unsigned b = e->m_bucket + 1u; b < kBuckets; ++b)
            if (m_heads[b])
                return m_heads[b];
        return nullptr;
    }
    void Unlink(Entry& e) {
        if (e.m_prev)
            e.m_prev->m_next = e.m_next;
        else
            m_heads[e.m_bucket] = e.m_next;
        if (e.m_next)
            e.m_next->m_prev = e.m_prev;
    }

    // Node-based, so an entry and its key stay where they are while the index grows.
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> m_index;
    std::array<Entry*, kBuckets> m_heads{};
};
