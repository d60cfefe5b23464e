/*
 * Queues calls from any thread and runs them, oldest first, on the thread that pumps. The lock
 * covers the queue only and is free while a call runs, so a call may post more calls or pump in
 * its turn.
 */
#include <host/foundation/UIThread.h>

#include "System.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace ZUL {
namespace {

struct PostedCalls
{
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::function<void()>> queue;
};

PostedCalls& Posted()
{
    return tzacore::system::Immortal<PostedCalls>();
}

std::size_t WaitForCalls(std::chrono::milliseconds inLongestWait)
{
    std::unique_lock lock(Posted().lock);
    // Returns early as soon as a call is there, and with 0 when the time runs out.
    Posted().arrived.wait_for(lock, inLongestWait, [] { return !Posted().queue.empty(); });
    return Posted().queue.size();
}

/// Empty when a call that pumped in its turn has taken the rest.
std::function<void()> TakeCall()
{
    const std::lock_guard lock(Posted().lock);
    if (Posted().queue.empty())
        return {};
    std::function<void()> call = std::move(Posted().queue.front());
    Posted().queue.pop_front();
    return call;
}

} // namespace

void AsyncCallFromMainThread(std::function<void()> inCall)
{
    const std::lock_guard lock(Posted().lock);
    Posted().queue.push_back(std::move(inCall));
    Posted().arrived.notify_one();
}

bool PumpUIThread(std::chrono::milliseconds inLongestWait)
{
    const std::size_t count = WaitForCalls(inLongestWait);
    // The count is fixed on entry, so calls that keep posting others cannot hold the pump forever.
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto call = TakeCall())
            call();
    }
    return count > 0;
}

} // namespace ZUL
