#pragma once

#include "render/VideoClip.h"

namespace Codec {

/// The frames of a plan, for exports and previews alike. Raises SourceFailure and Failure.
class VideoRenderer
{
public:
    /// inPixelFormat is yuv420p or rgb24.
    VideoRenderer(const std::optional<VideoPlan>& inPlan, const VideoFormat& inFormat,
                  AVPixelFormat inPixelFormat, const std::stop_token& inStop);

    const PictureForm& GetForm() const { return mForm; }

    /// The frame that starts at inTime, which is at least a frame later than in the call before.
    MutableFrame FrameAt(TickTime inTime);

private:
    Frame PictureAt(TickTime inTime);
    Frame BothFieldsAt(TickTime inTime);

    const VideoFormat mFormat;
    PictureForm mForm;
    std::optional<VideoClip> mClip;
    Frame mBlack;
};

} // namespace Codec
