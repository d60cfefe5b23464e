#pragma once

#include "libav/Libav.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Codec {

/// Renders a few frames ahead on a thread of its own, so that decoding and filtering overlap with encoding
/// while memory stays bounded.
class RenderAhead
{
public:
    /// Calls inRenderNext until it answers an empty frame or raises. ioStop must make it return soon, and is
    /// requested when this object is destroyed.
    RenderAhead(std::function<Frame()> inRenderNext, std::stop_source& ioStop);
    ~RenderAhead();

    /// Waits for the next frame; empty after the last. Raises what rendering raised in its place, and
    /// Failure after a stop.
    Frame Take();

private:
    void Work();
    void Put(Frame inFrame);

    const std::function<Frame()> mRenderNext;
    std::stop_source& mStop;
    std::mutex mLock;
    std::condition_variable_any mChanged;
    std::deque<Frame> mFrames;
    std::exception_ptr mFailure;
    std::thread mThread;
};

} // namespace Codec
