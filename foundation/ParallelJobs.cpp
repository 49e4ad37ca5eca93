#include "foundation/ParallelJobs.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void runJobs(int count, int threads, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int index = next++; index < count; index = next++)
            job(index);
    };
    std::vector<std::thread> helpers;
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
}

int processorsUpTo(int limit) {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors < 1)
        return 1;
    return processors < limit ? processors : limit;
}
