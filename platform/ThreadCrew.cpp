/*
 * Hands the numbered runs of a step to waiting threads and gathers their failures. Run publishes
 * the work under the mutex and wakes the threads, and each Serve loop takes a fixed share. Run
 * waits until m_busy is zero before it rethrows.
 */
#include "platform/ThreadCrew.h"

#include <algorithm>

ThreadCrew::ThreadCrew(size_t threads) : m_count(threads) {
    m_threads.reserve(threads);
    for (size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this, i] { Serve(i); });
}

ThreadCrew::~ThreadCrew() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void ThreadCrew::Serve(size_t index) {
    uint64_t taken = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Comparing step numbers also catches a step published before this thread began to wait.
        m_start.wait(lock, [&] { return m_stop || m_step != taken; });
        if (m_stop)
            return;
        taken = m_step;
        const std::function<void(size_t)>& work = *m_work;
        const size_t runs = m_runs;
        lock.unlock();
        // With two threads and six runs, index 0 takes 1, 3 and 5, index 1 takes 2 and 4.
        for (size_t r = index + 1; r < runs; r += m_count) {
            try {
                work(r);
            } catch (...) {
                // Each run has its own slot, so no lock is needed.
                m_failed[r] = std::current_exception();
            }
        }
        lock.lock();
        if (--m_busy == 0)
            m_done.notify_one();
    }
}

void ThreadCrew::Run(size_t runs, const std::function<void(size_t)>& work) {
    m_failed.assign(std::max<size_t>(runs, 1), nullptr);
    if (m_count == 0) {
        for (size_t r = 0; r < runs; ++r) {
            try {
                work(r);
            } catch (...) {
                m_failed[r] = std::current_exception();
            }
        }
    } else {
        {
            std::lock_guard lock(m_mutex);
            m_work = &work;
            m_runs = runs;
            // Threads left without a run count too, so none still uses the caller's work after Run
            // returns.
            m_busy = m_count;
            ++m_step;
        }
        m_start.notify_all();
        if (runs > 0) {
            try {
                work(0);
            } catch (...) {
                m_failed[0] = std::current_exception();
            }
        }
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_busy == 0; });
    }
    for (const std::exception_ptr& f : m_failed)
        if (f)
            std::rethrow_exception(f);
}
