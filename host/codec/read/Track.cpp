#include "read/Track.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>

namespace Codec {
namespace {

/// What a sound's last packet holds only to fill the codec's block.
TickTime PaddingOf(const AVPacket& inPacket, const Track& inTrack)
{
    constexpr std::size_t kPaddingOffset = 4;
    std::size_t size = 0;
    const std::uint8_t* const skip = av_packet_get_side_data(&inPacket, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (size < kPaddingOffset + sizeof(std::uint32_t) || inTrack.parameters->sample_rate <= 0)
        return {};
    return TimeOf(AV_RL32(skip + kPaddingOffset), {1, inTrack.parameters->sample_rate});
}

/// inStep is the time since the packet before, which for sound is how long a whole block lasts.
TickTime DurationOf(const AVPacket& inPacket, const Track& inTrack, TickTime inStep)
{
    const TickTime stated = TimeOf(inPacket.duration, inTrack.timeBase);
    if (inTrack.IsVideo())
        return std::max(stated, TickTime::FrameToTime(1, inTrack.frameRate));

    // Some files state no duration, and some one from which the padding is already taken.
    const TickTime padding = PaddingOf(inPacket, inTrack);
    return inPacket.duration > 0 && padding == TickTime() ? stated : std::max(stated, inStep) - padding;
}

} // namespace

Track::Track(const AVStream& inStream)
    : index(inStream.index), timeBase(inStream.time_base),
      parameters(Allocated(avcodec_parameters_alloc()), FreeThroughAddress<avcodec_parameters_free>())
{
    Check(avcodec_parameters_copy(parameters.get(), inStream.codecpar));
}

void Reach::Add(const AVPacket& inPacket, const Track& inTrack)
{
    if (inPacket.flags & AV_PKT_FLAG_DISCARD)
        return;
    const TickTime start = TimeOf(inPacket.pts, inTrack.timeBase);
    const TickTime duration = DurationOf(inPacket, inTrack, start - std::exchange(mLatestStart, start));
    mByPresentation = std::max(mByPresentation, start + duration);

    // The pictures that the decoder still holds after the last packet are shown after it.
    const TickTime delay = TickTime::FrameToTime(inTrack.parameters->video_delay, inTrack.frameRate);
    mByDecoding = std::max(mByDecoding, TimeOf(inPacket.dts, inTrack.timeBase) + duration + delay);
    mLacksPresentationTimes = mLacksPresentationTimes || inPacket.pts == AV_NOPTS_VALUE;
}

TickTime Reach::GetEnd() const
{
    return mLacksPresentationTimes ? std::max(mByPresentation, mByDecoding) : mByPresentation;
}

} // namespace Codec
