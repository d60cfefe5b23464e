/*
 * Asks at least once, then again after each pause of a millisecond, and measures the minute with a
 * clock that system time changes cannot move.
 */
#include "support/Eventually.h"

#include <chrono>
#include <thread>

namespace Testing {

bool Eventually(const std::function<bool()>& inDone)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!inDone()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Testing
