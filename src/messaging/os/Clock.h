#pragma once

#include "core/TqString.h"

#include <chrono>
#include <cstdint>

namespace TqObjects::os {

inline constexpr int kMillisecondsPerSecond = 1000;

/// The wall clock, counted from 1 January 1970 (UTC).
double nowMs();
std::int64_t nowSeconds();

void sleepMs(int inMilliseconds);

/// "%H:%M:%S" in the local time zone.
TqString formatLocalTime(std::int64_t inSeconds);

/// For tests: makes this process's clock jump ahead, and shortens the sleeps in progress by as much.
void advanceClock(std::chrono::milliseconds inStep);

} // namespace TqObjects::os
