#include "core/Thread.h"

#include "os/Trace.h"

#include <system_error>
#include <utility>

namespace TqObjects {
namespace {

constexpr std::chrono::minutes kLongestJoin(10);

} // namespace

void Thread::start()
{
    const std::lock_guard lock(mData.mutex);
    if (mError != kNoError || mData.id != std::thread::id())
        return;
    try {
        std::thread thread([this, keepAlive = weak_from_this().lock()] { threadProcedure(); });
        mData.id = thread.get_id();
        thread.detach();
    } catch (const std::system_error&) {
        mError = kNotCreated;
    }
}

void Thread::threadProcedure()
{
    mRunning = true;
    try {
        onStart();
        run();
    } catch (const std::bad_alloc&) {
        mError = kOutOfMemory;
        os::trace("a thread of the library ran out of memory and ended");
    } catch (...) {
        mError = kException;
        os::trace("a thread of the library ended by an exception");
    }
    mRunning = false;
    onEnd();

    // Notified under the lock: whoever joins may destroy this object as soon as it is released.
    const std::lock_guard lock(mData.mutex);
    mData.done = true;
    mData.changed.notify_all();
}

bool Thread::isCurrent() const
{
    const std::lock_guard lock(mData.mutex);
    return mData.id == std::this_thread::get_id();
}

bool Thread::join()
{
    std::unique_lock lock(mData.mutex);
    if (mData.id == std::thread::id() || mData.id == std::this_thread::get_id())
        return mData.done;
    return mData.changed.wait_for(lock, kLongestJoin, [this] { return mData.done; });
}

bool Thread::waitForStop(int inMilliseconds)
{
    std::unique_lock lock(mData.mutex);
    mData.changed.wait_for(lock, std::chrono::milliseconds(inMilliseconds),
                           [this] { return mData.stopRequested; });
    return std::exchange(mData.stopRequested, false);
}

bool Thread::requestStop()
{
    const std::lock_guard lock(mData.mutex);
    mData.stopRequested = true;
    mData.changed.notify_all();
    return true;
}

} // namespace TqObjects
