#pragma once
// The string-keyed map of the old framework, kept for its order: many results of the program
// (the first match of a search, the person shown after a removal, the order of children and of
// the records in a file) follow the order in which that map's 17-bucket hash table is walked.
// The walk is reproduced exactly, while lookups go through a hash index of their own, so a
// lookup costs the same with a hundred keys as with a hundred thousand.
//
// Order: buckets 0 to 16 (BucketMapHash(key) % 17); within a bucket the most recently inserted
// key first. Replacing the value of a key keeps its place.

#include "platform/IdHashTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// hash = hash * 33 + byte over the key's bytes taken as signed 8-bit values, in unsigned 16-bit
// arithmetic. The bytes are the key's Windows-1252 form when it has one (the character set the
// old files were written in), its UTF-8 bytes otherwise.
uint16_t BucketMapHash(std::string_view key);

// A number no other change of any BucketMap has had (see BucketMap::Version).
uint64_t BucketMapNextVersion();

inline constexpr unsigned kBucketMapBuckets = 17;

// A key made ahead, with what a map finds it by: a thread that reads records can make the keys
// that another one, which inserts them in order, then only moves in.
struct BucketMapKey {
    std::string text; // made at its length
    uint32_t tag = 0;
    uint8_t bucket = 0;
    static BucketMapKey Of(std::string_view key);
    // The same with the key's TextHash, made beforehand.
    static BucketMapKey Of(std::string_view key, uint64_t hash);
    // The tag and the bucket only, for a text that is made later.
    static BucketMapKey WithoutTextOf(std::string_view key);
    static BucketMapKey WithoutTextOf(std::string_view key, uint64_t hash);
};

template <typename T> class BucketMap {
public:
    static constexpr unsigned kBuckets = kBucketMapBuckets;

    class Entry {
    public:
        const std::string& key() const { return m_key; }
        T value{};

    private:
        friend class BucketMap;
        std::string m_key;
        // Place in its bucket's list. 32 bits, so that an entry of a map of pointers takes 48
        // bytes: a list of 4,000 million entries would need far more memory than its keys could
        // ever be given.
        uint32_t m_slot = 0;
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
        reference operator*() const { return *Current(); }
        pointer operator->() const { return Current(); }
        Iterator& operator++() {
            --m_slot;
            Settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const {
            return m_bucket == other.m_bucket && m_slot == other.m_slot;
        }

    private:
        friend class BucketMap;
        // Slots count down from the bucket's size: the newest key is at the back of its list.
        Iterator(const BucketMap* map, unsigned bucket, size_t slot)
            : m_map(map), m_bucket(bucket), m_slot(slot) {}
        Entry* Current() const { return &m_map->At(m_map->m_buckets[m_bucket][m_slot - 1]); }
        // Moves to the next live entry at or after the current place.
        void Settle() {
            while (m_bucket < kBuckets) {
                const auto& list = m_map->m_buckets[m_bucket];
                while (m_slot > 0 && list[m_slot - 1] == kHole)
                    --m_slot;
                if (m_slot > 0)
                    return;
                if (++m_bucket < kBuckets)
                    m_slot = m_map->m_buckets[m_bucket].size();
            }
            m_slot = 0;
        }
        const BucketMap* m_map = nullptr;
        unsigned m_bucket = kBuckets;
        size_t m_slot = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    BucketMap() = default;
    BucketMap(const BucketMap&) = delete;
    BucketMap& operator=(const BucketMap&) = delete;
    BucketMap(BucketMap&& other) noexcept { *this = std::move(other); }
    BucketMap& operator=(BucketMap&& other) noexcept {
        if (this == &other)
            return *this;
        DestroyEntries();
        m_blocks = std::move(other.m_blocks);
        m_made = std::exchange(other.m_made, 0);
        m_free = std::move(other.m_free);
        m_index = std::move(other.m_index);
        m_buckets = std::move(other.m_buckets);
        m_holes = std::exchange(other.m_holes, 0);
        m_version = BucketMapNextVersion();
        other.m_version = BucketMapNextVersion();
        other.m_blocks.clear();
        other.m_free.clear();
        other.m_index.Clear();
        for (auto& list : other.m_buckets)
            list.clear();
        return *this;
    }
    ~BucketMap() { DestroyEntries(); }

    size_t size() const { return m_index.size(); }
    // Changes whenever a key comes or goes (a new value under a key keeps it), and is never the
    // same for two different sets of keys, of this map or another: whoever keeps something
    // derived from the keys and their order can tell whether it still holds.
    uint64_t Version() const { return m_version; }
    bool empty() const { return m_index.size() == 0; }

    iterator begin() { return First<iterator>(); }
    iterator end() { return iterator(this, kBuckets, 0); }
    const_iterator begin() const { return First<const_iterator>(); }
    const_iterator end() const { return const_iterator(this, kBuckets, 0); }

    // The value stored under the key, or null.
    T* Lookup(std::string_view key) {
        const uint32_t id = Find(key);
        return id == IdHashTable::kNone ? nullptr : &At(id).value;
    }
    const T* Lookup(std::string_view key) const {
        const uint32_t id = Find(key);
        return id == IdHashTable::kNone ? nullptr : &At(id).value;
    }
    bool Contains(std::string_view key) const { return Find(key) != IdHashTable::kNone; }
    // Asks the memory for what a lookup of the key reads first, some time before it.
    void Prefetch(std::string_view key) const { m_index.Prefetch(IdHashTable::TagOf(key)); }

    // Stores the value under the key. A new key goes to the front of its bucket; an existing key
    // keeps its place and gets the new value (the old one is destroyed).
    T& SetAt(std::string_view key, T value) {
        auto [id, inserted] = FindOrAdd(key);
        Entry& e = At(id);
        e.value = std::move(value);
        if (inserted)
            Append(id);
        return e.value;
    }

    // Stores the value under the key only when the key is new, and then moves it in; an existing
    // key keeps its value and `value` is left as it was. Returns the key's value and whether
    // the key is new. One lookup where Contains and SetAt would take two.
    std::pair<T*, bool> TryInsert(std::string_view key, T& value) {
        auto [id, inserted] = FindOrAdd(key);
        Entry& e = At(id);
        if (inserted) {
            e.value = std::move(value);
            Append(id);
        }
        return {&e.value, inserted};
    }
    // The same with a key made ahead, whose text is moved in when it is new.
    std::pair<T*, bool> TryInsert(BucketMapKey& key, T& value) {
        const uint32_t found =
            m_index.Find(key.tag, [&](uint32_t id) { return At(id).m_key == key.text; });
        if (found != IdHashTable::kNone)
            return {&At(found).value, false};
        const uint32_t id = NewEntry();
        Entry& e = At(id);
        e.m_key = std::move(key.text);
        m_index.Insert(key.tag, id);
        e.value = std::move(value);
        Append(id, key.bucket);
        return {&e.value, true};
    }
    void Prefetch(const BucketMapKey& key) const { m_index.Prefetch(key.tag); }

    // The walking order cut at its buckets, so that several threads can share a walk: bucket
    // b's values, in the order the walk takes them, by f(value); and the room they take at most
    // (the places of taken-out keys count until they are dropped).
    template <typename F> void ForEachInBucket(unsigned bucket, F&& f) const {
        const auto& list = m_buckets[bucket];
        for (size_t slot = list.size(); slot-- > 0;)
            if (list[slot] != kHole)
                f(At(list[slot]).value);
    }
    size_t BucketPlaces(unsigned bucket) const { return m_buckets[bucket].size(); }

    // The values in the order their entries were made, not the walking order, for work whose
    // result does not depend on the order: entry `id` of EntryCount(), which several threads
    // may read side by side. An entry whose key was taken out holds T{}.
    size_t EntryCount() const { return m_made; }
    const T& ValueMade(size_t id) const { return At(static_cast<uint32_t>(id)).value; }

    // Room for about this many keys, so that a map filled in one go (an import) is not rehashed
    // again and again on the way.
    void Reserve(size_t count) {
        m_index.Reserve(count);
        m_blocks.reserve(count / kBlockSize + 1);
        for (auto& list : m_buckets)
            list.reserve(count / kBuckets + count / (16 * kBuckets) + 16);
    }

    // Takes the key out and hands its value back; nothing when the key is not there.
    std::optional<T> Take(std::string_view key) {
        const uint32_t tag = IdHashTable::TagOf(key);
        const uint32_t id = m_index.Find(tag, [&](uint32_t i) { return At(i).m_key == key; });
        if (id == IdHashTable::kNone)
            return std::nullopt;
        Entry& e = At(id);
        m_buckets[e.m_bucket][e.m_slot] = kHole;
        std::optional<T> value(std::move(e.value));
        m_index.Erase(tag, id);
        // The entry is made again for the next new key; until then it holds nothing.
        e.value = T{};
        std::string().swap(e.m_key);
        m_free.push_back(id);
        m_version = BucketMapNextVersion();
        if (++m_holes > 64 && m_holes > m_index.size())
            Compact();
        return value;
    }

    // How many keys of the key's bucket were inserted before it and are still there: what
    // InsertAt needs to put the key back where it stood. 0 when the key is not there.
    size_t PlaceOf(std::string_view key) const {
        const uint32_t id = Find(key);
        if (id == IdHashTable::kNone)
            return 0;
        const Entry& e = At(id);
        const auto& list = m_buckets[e.m_bucket];
        size_t place = 0;
        for (size_t i = 0; i < e.m_slot; ++i)
            if (list[i] != kHole)
                ++place;
        return place;
    }

    // Stores a new key behind `place` older keys of its bucket (as the newest when there are
    // fewer), so that a key taken out comes back to the place in the walking order it had. An
    // existing key gets the value and keeps its place, as with SetAt.
    T& InsertAt(std::string_view key, T value, size_t place) {
        auto [id, inserted] = FindOrAdd(key);
        Entry& e = At(id);
        e.value = std::move(value);
        if (!inserted)
            return e.value;
        m_version = BucketMapNextVersion();
        e.m_bucket = static_cast<uint8_t>(BucketMapHash(key) % kBuckets);
        auto& list = m_buckets[e.m_bucket];
        size_t at = 0;
        for (size_t older = 0; at < list.size() && older < place; ++at)
            if (list[at] != kHole)
                ++older;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), id);
        for (size_t i = at; i < list.size(); ++i)
            if (list[i] != kHole)
                At(list[i]).m_slot = static_cast<uint32_t>(i);
        return e.value;
    }

    // Removes the key and destroys its value; false when the key is not there.
    bool RemoveKey(std::string_view key) { return Take(key).has_value(); }

    void RemoveAll() {
        m_version = BucketMapNextVersion();
        for (auto& list : m_buckets)
            list.clear();
        m_holes = 0;
        m_index.Clear();
        DestroyEntries();
    }

private:
    // The entries live in blocks that never move, so that the bucket lists can point at them;
    // an entry whose key was taken out is made again for a later key.
    static constexpr size_t kBlockBits = 8;
    static constexpr uint32_t kHole = IdHashTable::kNone;
    static constexpr size_t kBlockSize = size_t{1} << kBlockBits;
    struct alignas(Entry) EntryBytes {
        unsigned char bytes[sizeof(Entry)];
    };

    Entry& At(uint32_t id) const {
        return *std::launder(
            reinterpret_cast<Entry*>(m_blocks[id >> kBlockBits][id & (kBlockSize - 1)].bytes));
    }

    uint32_t Find(std::string_view key) const {
        return m_index.Find(IdHashTable::TagOf(key),
                            [&](uint32_t id) { return At(id).m_key == key; });
    }

    // The key's entry, and whether it is new; a new entry holds the key and is in no bucket yet.
    std::pair<uint32_t, bool> FindOrAdd(std::string_view key) {
        const uint32_t tag = IdHashTable::TagOf(key);
        const uint32_t found = m_index.Find(tag, [&](uint32_t id) { return At(id).m_key == key; });
        if (found != IdHashTable::kNone)
            return {found, false};
        const uint32_t id = NewEntry();
        // Made at its length: an assignment would give a long key room for twice the short ones.
        At(id).m_key = std::string(key);
        m_index.Insert(tag, id);
        return {id, true};
    }

    // An entry for a new key, in no bucket and no index yet.
    uint32_t NewEntry() {
        uint32_t id;
        if (!m_free.empty()) {
            id = m_free.back();
            m_free.pop_back();
        } else {
            if ((m_made & (kBlockSize - 1)) == 0)
                m_blocks.push_back(std::make_unique_for_overwrite<EntryBytes[]>(kBlockSize));
            id = static_cast<uint32_t>(m_made);
            new (m_blocks[id >> kBlockBits][id & (kBlockSize - 1)].bytes) Entry();
            ++m_made;
        }
        return id;
    }

    // Puts a new entry at the front of its bucket.
    void Append(uint32_t id) {
        Append(id, static_cast<uint8_t>(BucketMapHash(At(id).m_key) % kBuckets));
    }
    void Append(uint32_t id, uint8_t bucket) {
        Entry& e = At(id);
        m_version = BucketMapNextVersion();
        e.m_bucket = bucket;
        auto& list = m_buckets[e.m_bucket];
        e.m_slot = static_cast<uint32_t>(list.size());
        list.push_back(id);
    }

    void DestroyEntries() {
        for (size_t id = 0; id < m_made; ++id)
            At(static_cast<uint32_t>(id)).~Entry();
        m_made = 0;
        m_blocks.clear();
        m_free.clear();
    }

    template <typename It> It First() const {
        It it(this, 0, m_buckets[0].size());
        it.Settle();
        return it;
    }

    // Drops the places of removed keys, keeping the order of the others.
    void Compact() {
        for (auto& list : m_buckets) {
            size_t kept = 0;
            for (uint32_t id : list)
                if (id != kHole) {
                    At(id).m_slot = static_cast<uint32_t>(kept);
                    list[kept++] = id;
                }
            list.resize(kept);
        }
        m_holes = 0;
    }

    std::vector<std::unique_ptr<EntryBytes[]>> m_blocks;
    size_t m_made = 0;            // entries made so far, in the blocks' order
    std::vector<uint32_t> m_free; // entries made and no longer in use
    IdHashTable m_index;          // every entry in use, by key
    // Each bucket's entries, oldest first; a removed key leaves a hole until Compact. Walking
    // arrays rather than a linked chain lets the reads of many entries overlap.
    std::array<std::vector<uint32_t>, kBuckets> m_buckets;
    size_t m_holes = 0;
    uint64_t m_version = BucketMapNextVersion();
};

// What take(value) makes of each of the map's values, in its walking order. A walk goes from
// entry to entry, each lying where it was made, and waits on memory at every one; the buckets
// are walked side by side instead, by run(walkers, work), which calls work(0) to
// work(walkers - 1) on threads of the caller's, and put together after.
template <typename Item, typename Map, typename Run, typename Take>
std::vector<Item> WalkedInBuckets(const Map& map, size_t walkers, Run&& run, Take&& take) {
    std::array<std::vector<Item>, kBucketMapBuckets> walked;
    walkers = std::clamp<size_t>(walkers, 1, kBucketMapBuckets);
    run(walkers, [&](size_t w) {
        for (size_t b = w; b < kBucketMapBuckets; b += walkers) {
            const auto bucket = static_cast<unsigned>(b);
            walked[b].reserve(map.BucketPlaces(bucket));
            map.ForEachInBucket(bucket,
                                [&](const auto& value) { walked[b].push_back(take(value)); });
        }
    });
    std::vector<Item> items;
    items.reserve(map.size());
    for (std::vector<Item>& part : walked) {
        items.insert(items.end(), part.begin(), part.end());
        std::vector<Item>().swap(part);
    }
    return items;
}

// The order in which a map walks entries that were put in one after another, items[i] in bucket
// buckets[i]: bucket by bucket, and within a bucket the one put in last first. For lists that
// must come out in a map's order without building the map (a counting sort, linear).
template <typename Items>
auto InBucketWalkOrder(Items& items, std::span<const uint8_t> buckets)
    -> std::vector<decltype(&items[0])> {
    constexpr unsigned kBuckets = BucketMap<int>::kBuckets;
    std::array<size_t, kBuckets + 1> start{};
    for (uint8_t bucket : buckets)
        ++start[bucket + 1u];
    for (unsigned b = 1; b <= kBuckets; ++b)
        start[b] += start[b - 1];
    std::vector<decltype(&items[0])> order(buckets.size());
    for (size_t i = buckets.size(); i-- > 0;)
        order[start[buckets[i]]++] = &items[i];
    return order;
}
