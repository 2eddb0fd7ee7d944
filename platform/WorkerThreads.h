#pragma once
// The threads that share a large piece of work: how many, and joining them however the scope
// that started them is left (they use what it holds).

#include <algorithm>
#include <thread>
#include <vector>

// Beyond a few, the work that must stay on one thread sets the pace.
inline unsigned WorkerThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);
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
