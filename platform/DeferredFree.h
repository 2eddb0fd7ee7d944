#pragma once
// Freeing a large structure on a thread of its own: closing a database of a million persons
// would otherwise wait for each of its many small objects to be freed, one by one. Whatever is
// handed over is no longer reachable by anyone else, so when it is freed changes no result.
// At the end of the process what is still waiting is left to the system, which takes the whole
// memory back at once.

#include <memory>
#include <utility>

class DeferredFree {
public:
    virtual ~DeferredFree() = default;

    // Takes `value` and frees it soon on the freeing thread.
    template <typename T> static void Later(T&& value) {
        Hand(std::make_unique<Held<std::decay_t<T>>>(std::forward<T>(value)));
    }

    // Returns when everything handed over so far is freed.
    static void Wait();

private:
    template <typename T> struct Held;
    static void Hand(std::unique_ptr<DeferredFree> item);
};

template <typename T> struct DeferredFree::Held : DeferredFree {
    explicit Held(T&& v) : value(std::move(v)) {}
    T value;
};
