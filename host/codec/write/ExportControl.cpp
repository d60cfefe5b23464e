/*
 * Lets other threads pause, resume or abort an export and look at its latest frame, with mLock
 * guarding the shared state.
 */
#include <host/codec/ExportControl.h>

namespace Codec {

void ExportControl::SetPaused(bool inPaused)
{
    const std::lock_guard lock(mLock);
    mPaused = inPaused;
    mChanged.notify_all();
}

bool ExportControl::IsPaused() const
{
    const std::lock_guard lock(mLock);
    return mPaused;
}

void ExportControl::Abort()
{
    const std::lock_guard lock(mLock);
    // Stopping under the lock keeps a waiter from missing it between its check and its sleep. Stop
    // callbacks run right here, with the lock held.
    mStop.request_stop();
    mChanged.notify_all();
}

std::optional<Bitmap> ExportControl::GetLatestFrame() const
{
    std::unique_lock lock(mLock);
    // The maker is copied and then run without the lock, so a slow conversion does not hold up the
    // writing.
    const FrameMaker makeFrame = mMakeLatestFrame;
    lock.unlock();
    return makeFrame ? makeFrame() : std::nullopt;
}

void ExportControl::WaitWhilePaused()
{
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return !mPaused || mStop.stop_requested(); });
}

void ExportControl::SetLatestFrame(FrameMaker inMakeFrame)
{
    const std::lock_guard lock(mLock);
    // Swapping leaves the old maker in the parameter, which is destroyed after the lock is
    // released.
    mMakeLatestFrame.swap(inMakeFrame);
}

} // namespace Codec
