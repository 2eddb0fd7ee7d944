#pragma once
// Threads kept for a piece of work done in many steps, each step cut into runs side by side.
// Starting and joining threads anew for every step costs more than a short step itself.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ThreadCrew {
public:
    // Keeps this many threads besides the caller's.
    explicit ThreadCrew(size_t threads);
    ~ThreadCrew();
    ThreadCrew(const ThreadCrew&) = delete;
    ThreadCrew& operator=(const ThreadCrew&) = delete;

    // As SideBySide: runs work(0) to work(runs - 1), work(0) on the calling thread, returns when
    // every one has ended, and then throws the failure of the lowest run that failed. With more
    // runs than threads, a thread takes several.
    void Run(size_t runs, const std::function<void(size_t)>& work);

private:
    void Serve(size_t index);

    const size_t m_count;
    std::mutex m_mutex;
    std::condition_variable m_start, m_done;
    const std::function<void(size_t)>* m_work = nullptr;
    size_t m_runs = 0;
    uint64_t m_step = 0; // counts the calls of Run, so that a thread takes each step once
    size_t m_busy = 0;   // threads not done with the step
    bool m_stop = false;
    std::vector<std::exception_ptr> m_failed;
    std::vector<std::thread> m_threads;
};
