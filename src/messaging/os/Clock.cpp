#include "os/Clock.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace TqObjects::os {
namespace {

using namespace std::chrono;

std::atomic<milliseconds> gAdvance;
std::mutex gAdvanceMutex;

/// Never destroyed: a thread may be asleep while the process exits.
std::condition_variable& clockAdvanced()
{
    static auto& condition = *new std::condition_variable;
    return condition;
}

} // namespace

double nowMs()
{
    return duration<double, std::milli>(system_clock::now().time_since_epoch() + gAdvance.load()).count();
}

std::int64_t nowSeconds()
{
    return static_cast<std::int64_t>(nowMs() / kMillisecondsPerSecond);
}

void sleepMs(int inMilliseconds)
{
    std::unique_lock lock(gAdvanceMutex);
    const auto end = steady_clock::now() + gAdvance.load() + milliseconds(inMilliseconds);
    while (steady_clock::now() + gAdvance.load() < end)
        clockAdvanced().wait_until(lock, end - gAdvance.load());
}

TqString formatLocalTime(std::int64_t inSeconds)
{
    const std::time_t time = inSeconds;
    std::tm local{};
    char text[sizeof "00:00:00"];
    if (!localtime_r(&time, &local) || std::strftime(text, sizeof text, "%H:%M:%S", &local) == 0)
        return {};
    return text;
}

void advanceClock(milliseconds inStep)
{
    const std::lock_guard lock(gAdvanceMutex);
    gAdvance = gAdvance.load() + inStep;
    clockAdvanced().notify_all();
}

} // namespace TqObjects::os
