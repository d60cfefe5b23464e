/*
 * A worker thread fills a bounded queue of frames that Take empties in order. Both sides wait on
 * one condition variable, which a stop also wakes.
 */
#include "write/RenderAhead.h"

#include "Failure.h"

namespace Codec {

RenderAhead::RenderAhead(std::function<Frame()> inRenderNext, std::stop_source& ioStop)
    : mRenderNext(std::move(inRenderNext)), mStop(ioStop), mThread([this] { Work(); })
{}

RenderAhead::~RenderAhead()
{
    // Without the stop, join could wait forever for a worker blocked in Put on a full queue.
    mStop.request_stop();
    mThread.join();
}

Frame RenderAhead::Take()
{
    std::unique_lock lock(mLock);
    mChanged.wait(lock, mStop.get_token(), [this] { return !mFrames.empty() || mFailure; });
    ThrowIfStopped(mStop.get_token());
    // Frames queued before a failure are still handed out first.
    if (mFrames.empty())
        std::rethrow_exception(mFailure);
    Frame frame = std::move(mFrames.front());
    mFrames.pop_front();
    mChanged.notify_all();
    return frame;
}

void RenderAhead::Work()
{
    try {
        while (Frame frame = mRenderNext())
            Put(std::move(frame));
        Put(nullptr);
    } catch (...) {
        const std::lock_guard lock(mLock);
        mFailure = std::current_exception();
        mChanged.notify_all();
    }
}

void RenderAhead::Put(Frame inFrame)
{
    // Pictures and blocks of sound together.
    constexpr std::size_t kMostFrames = 8;
    std::unique_lock lock(mLock);
    mChanged.wait(lock, mStop.get_token(), [this] { return mFrames.size() < kMostFrames; });
    ThrowIfStopped(mStop.get_token());
    mFrames.push_back(std::move(inFrame));
    mChanged.notify_all();
}

} // namespace Codec
