#pragma once

#include <host/codec/Bitmap.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace Codec {

/// Steers one export from any thread, before, while and after it runs.
class ExportControl
{
public:
    using FrameMaker = std::function<std::optional<Bitmap>()>;

    void SetPaused(bool inPaused);
    bool IsPaused() const;

    /// Ends the export within a few frames, also a paused one. It cannot be taken back.
    void Abort();

    /// The frame that was last given to the encoder; nothing before the first.
    std::optional<Bitmap> GetLatestFrame() const;

    // The export's own side.

    std::stop_token GetStopToken() const { return mStop.get_token(); }

    /// Returns on a resume or an abort.
    void WaitWhilePaused();

    /// Takes a way to make the bitmap, so that an export that nobody watches converts no frame.
    void SetLatestFrame(FrameMaker inMakeFrame);

private:
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    bool mPaused = false;
    std::stop_source mStop;
    FrameMaker mMakeLatestFrame;
};

} // namespace Codec
