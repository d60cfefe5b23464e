#pragma once

#include <chrono>
#include <functional>

/// The UI thread is whichever thread pumps; an application pumps on one thread only.
namespace ZUL {

/// Returns at once; the UI thread makes the call when it next pumps. Safe on any thread.
void AsyncCallFromMainThread(std::function<void()> inCall);

/// Waits up to inLongestWait for something to be posted, then runs what was posted by then, in order.
/// False when there was nothing. An exception passes to the caller, and the later calls stay queued.
bool PumpUIThread(std::chrono::milliseconds inLongestWait = {});

} // namespace ZUL
