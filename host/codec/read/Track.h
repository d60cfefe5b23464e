#pragma once

#include "libav/Libav.h"

namespace Codec {

/// How much earlier than promised a stream may end without counting as cut short. Headers round, and some
/// count what an encoder adds at either end.
inline constexpr TickTime kEndTolerance = Milliseconds(250);

/// One stream of a file, in a form that holds for every opening of that file. Its times are the file's own.
struct Track
{
    explicit Track(const AVStream& inStream);

    bool IsVideo() const { return parameters->codec_type == AVMEDIA_TYPE_VIDEO; }

    int index;
    AVRational timeBase;
    std::shared_ptr<AVCodecParameters> parameters;
    FrameRate frameRate;                         ///< zero for sound
    TickTime end = tzamediatypes::kTime_Invalid; ///< once it has been measured
};

/// Learns from the packets of a track how far they reach.
class Reach
{
public:
    void Add(const AVPacket& inPacket, const Track& inTrack);

    /// Invalid until a packet has had a time.
    TickTime GetEnd() const;

private:
    TickTime mLatestStart = tzamediatypes::kTime_Invalid;
    TickTime mByPresentation = tzamediatypes::kTime_Invalid;
    TickTime mByDecoding = tzamediatypes::kTime_Invalid;
    bool mLacksPresentationTimes = false;
};

} // namespace Codec
