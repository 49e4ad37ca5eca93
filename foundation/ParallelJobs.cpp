/*
 * Hands out job indices from one shared atomic counter, so a slow job holds up no other thread.
 * Helpers start first, the caller then runs the same loop, and joining comes last because counter,
 * flag and job must outlive the helpers.
 */
#include "foundation/ParallelJobs.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

bool runJobs(int count, int threads, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (...) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    // The caller counts as a worker: 4 threads and 10 jobs start 3 helpers.
    const int wanted = (threads < count ? threads : count) - 1;
    for (int i = 0; i < wanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one do the rest.
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return !failed;
}

int processorsUpTo(int limit) {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors < 1)
        return 1;
    return processors < limit ? processors : limit;
}
