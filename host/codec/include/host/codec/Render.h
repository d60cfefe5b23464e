#pragma once

#include <host/codec/RenderPlan.h>

#include <stop_token>

namespace Codec {

struct VideoFormat
{
    FrameFormat frame;
    tzamediatypes::FrameRate frameRate;
    ScaleMethod scaleMethod = ScaleMethod::kBicubic;
};

/// The opaque frame that an export of this format would show at inTime.
/// Nothing when the source cannot be read, the format is impossible, or inStop was requested.
std::optional<Bitmap> RenderFrame(const RenderPlan& inPlan, const VideoFormat& inFormat,
                                  tzamediatypes::TickTime inTime, std::stop_token inStop = {});

} // namespace Codec
