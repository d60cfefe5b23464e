#pragma once

#include <host/foundation/InterfaceRef.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace ZUL {

class IThreadedQueueRequest : public ZULUnknown
{
public:
    static constexpr Guid kIID{"793307D6-FE55-4055-B134-3AAFB14D0A74"};

    virtual void Run() = 0;
};

/// Runs requests one after another on a thread of its own. An exception from one is written to the log.
/// Safe on any thread, but a request must not stop or destroy its own queue.
class ThreadedWorkQueue
{
public:
    ThreadedWorkQueue() = default;
    ~ThreadedWorkQueue() { Stop(); }

    /// Names the thread and starts it; otherwise the first request starts it.
    /// The long name is for the log, the short one for debuggers. False when there is no thread to be had.
    bool Initialize(std::string inLongName, std::string inShortName);

    /// False when the request will never run: after Stop, or without a thread.
    bool QueueRequest(InterfaceRef<IThreadedQueueRequest> inRequest);

    /// Runs what is queued and ends the thread.
    void Stop();

private:
    bool StartThread();
    void Work(const std::string& inName);
    InterfaceRef<IThreadedQueueRequest> WaitForRequest();

    std::mutex mLock;
    std::condition_variable mChanged;
    std::deque<InterfaceRef<IThreadedQueueRequest>> mRequests;
    std::string mLongName = "ThreadedWorkQueue";
    std::string mShortName = "WorkQueue";
    bool mStopped = false;
    std::thread mThread;
};

} // namespace ZUL
