/*
 * Destroys owned objects one at a time on a single background thread. DeferredFree::Hand and Wait
 * both go to one process-wide queue, whose mutex guards the deque, the thread handle and two
 * counters. An item counts as freed only after its destructor has returned.
 */
#include "platform/DeferredFree.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class FreeingThread {
public:
    void Hand(std::unique_ptr<DeferredFree> item) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        m_queue.push_back(std::move(item));
        ++m_handed;
        m_work.notify_one();
    }

    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Compares the counters instead of testing for an empty queue, because an item still being
        // destroyed has already left the queue.
        m_done.wait(lock, [this] { return m_freed == m_handed; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return !m_queue.empty(); });
            std::unique_ptr<DeferredFree> item = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            // Done with the mutex released, so a long destructor holds up no caller of Hand.
            item.reset();
            lock.lock();
            ++m_freed;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<std::unique_ptr<DeferredFree>> m_queue;
    unsigned long long m_handed = 0;
    unsigned long long m_freed = 0;
    std::thread m_thread;
};

// Never destroyed: the thread runs until the process ends, and what waits in the queue then
// stays reachable for the system to take back with the rest.
FreeingThread& Freeing() {
    // Destroying a std::thread that is still joinable would end the process through
    // std::terminate.
    static FreeingThread* const freeing = new FreeingThread;
    return *freeing;
}

} // namespace

void DeferredFree::Hand(std::unique_ptr<DeferredFree> item) {
    Freeing().Hand(std::move(item));
}

void DeferredFree::Wait() {
    Freeing().Wait();
}
