/*
 * Runs requests one at a time, in the order they were queued, on a thread that Initialize or the
 * first request starts. Callers and the worker share the requests, the stop flag and the thread
 * handle under mLock. After Stop, requests already queued still run, but new ones are refused.
 */
#include <host/foundation/ThreadedWorkQueue.h>

#include <host/foundation/LogFile.h>
#include <host/foundation/Strings.h>

#include <pthread.h>

namespace ZUL {

bool ThreadedWorkQueue::Initialize(std::string inLongName, std::string inShortName)
{
    const std::lock_guard lock(mLock);
    mLongName = std::move(inLongName);
    mShortName = std::move(inShortName);
    return StartThread();
}

bool ThreadedWorkQueue::QueueRequest(InterfaceRef<IThreadedQueueRequest> inRequest)
{
    const std::lock_guard lock(mLock);
    if (!inRequest || !StartThread())
        return false;
    mRequests.push_back(std::move(inRequest));
    mChanged.notify_one();
    return true;
}

void ThreadedWorkQueue::Stop()
{
    std::unique_lock lock(mLock);
    mStopped = true;
    mChanged.notify_one();
    // Joining happens without the lock, which the worker needs to finish the queue.
    std::thread thread = std::move(mThread);
    lock.unlock();
    if (thread.joinable())
        thread.join();
}

bool ThreadedWorkQueue::StartThread()
{
    constexpr std::size_t kLongestThreadName = 15;
    // The caller holds mLock. A thread that already runs counts as success.
    if (mStopped || mThread.joinable())
        return !mStopped;
    try {
        mThread = std::thread(&ThreadedWorkQueue::Work, this, mLongName);
    } catch (const std::system_error&) {
        return false;
    }
    // Linux refuses a longer name altogether instead of cutting it.
    pthread_setname_np(mThread.native_handle(), mShortName.substr(0, kLongestThreadName).c_str());
    return true;
}

void ThreadedWorkQueue::Work(const std::string& inName)
{
    while (const auto request = WaitForRequest()) {
        try {
            request->Run();
        } catch (const std::exception& error) {
            KOV::foundation::LogFile::GetInstance().WriteToLog(
                tzacore::utility::UTF8to16(inName + ": " + error.what()));
        }
    }
}

InterfaceRef<IThreadedQueueRequest> ThreadedWorkQueue::WaitForRequest()
{
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return mStopped || !mRequests.empty(); });
    // Empty here means stopped with nothing left to run, and the null result ends the loop in
    // Work.
    if (mRequests.empty())
        return nullptr;
    auto request = std::move(mRequests.front());
    mRequests.pop_front();
    return request;
}

} // namespace ZUL
