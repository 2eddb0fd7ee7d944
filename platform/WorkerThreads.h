#pragma once
// The threads that share a large piece of work: how many, and joining them however the scope
// that started them is left (they use what it holds).

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

// One thread for every core but the one the program's own goes on, and at most `most`.
inline unsigned ThreadsUpTo(unsigned most) {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, most);
}

// Beyond a few, the work that must stay on one thread sets the pace.
inline unsigned WorkerThreadCount() {
    return ThreadsUpTo(6);
}

// For work cut into even runs that mostly waits on memory (reading records that lie all over the
// heap) and never on a thread that must go on alone: more threads overlap more of the waits.
inline unsigned MemoryBoundThreadCount() {
    return ThreadsUpTo(12);
}

struct JoinAll {
    std::vector<std::thread>& threads;
    ~JoinAll() { Now(); }
    void Now() {
        for (std::thread& t : threads)
            if (t.joinable())
                t.join();
    }
};

// Runs work(0) to work(runs - 1) side by side, work(0) on the calling thread, and returns when
// every one has ended; then the failure of the lowest run that failed is thrown.
inline void SideBySide(size_t runs, const std::function<void(size_t)>& work) {
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failed(std::max<size_t>(runs, 1));
    for (size_t r = 1; r < runs; ++r)
        threads.emplace_back([&, r] {
            try {
                work(r);
            } catch (...) {
                failed[r] = std::current_exception();
            }
        });
    {
        JoinAll join{threads};
        try {
            work(0);
        } catch (...) {
            failed[0] = std::current_exception();
        }
    }
    for (const std::exception_ptr& f : failed)
        if (f)
            std::rethrow_exception(f);
}
