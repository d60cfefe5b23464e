#pragma once

#include "core/TqLock.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>

namespace TqObjects {

/// The base of the library's threads. The destructor neither stops nor waits: an owner calls requestStop and
/// join first, or holds the object in a shared pointer, which the thread then shares until it ends.
class Thread : public TqLockable, public std::enable_shared_from_this<Thread>
{
public:
    enum Error : int
    {
        kNoError = 0,
        kNotCreated = 32,
        kOutOfMemory = -28,
        kException = -29,
    };

    /// The body. An exception ends it and becomes the error code.
    virtual void run() = 0;

    /// Waits up to ten minutes for the thread to end. False at once for a thread that was never started, and
    /// on the thread itself.
    virtual bool join();

    /// Called on the thread, before and after run.
    virtual void onStart() {}
    virtual void onEnd() {}

    /// A sleep that a stop request ends early, with true. One request ends one sleep.
    virtual bool waitForStop(int inMilliseconds);
    virtual bool requestStop();

    /// Only the first call counts.
    virtual void start();

    bool isRunning() const { return mRunning; }

    /// Whether the caller runs on this thread.
    bool isCurrent() const;
    Error getError() const { return mError; }

private:
    struct ThreadData
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::thread::id id;
        bool stopRequested = false;
        bool done = false;
    };

    void threadProcedure();

    ThreadData mData;
    std::atomic<Error> mError = kNoError;
    std::atomic<bool> mRunning = false;
};

} // namespace TqObjects
