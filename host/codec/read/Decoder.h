#pragma once

#include "libav/Log.h"
#include "read/Demuxer.h"
#include "read/Track.h"

#include <optional>

namespace Codec {

struct TimedFrame
{
    Frame frame;   ///< empty at the end of the stream
    TickTime time; ///< invalid when the file does not say
};

/// Decodes a track from the first key frame after the demuxer's position. Damage raises SourceFailure.
class Decoder
{
public:
    enum class Use
    {
        kFirstFrame, ///< decodes as little as it can, and so may miss the frame
        kManyFrames, ///< decodes ahead on several threads
    };

    /// The demuxer must outlive the decoder, and not seek while that is in use.
    Decoder(Demuxer& ioDemuxer, Track inTrack, Use inUse);

    TimedFrame Next();

    /// Whether the track has had a packet that holds anything, whether or not it decoded.
    bool HasReadData() const { return mHasReadData; }

private:
    void SendPacket();
    bool IsPastFirstPicture(const AVPacket& inPacket);
    Packet ReadPacket();
    void CheckDecoding(int inStatus) const;

    Demuxer& mDemuxer;
    const Track mTrack;
    const Use mUse;
    DamageWatch mDamage;
    CodecContext mContext;
    Reach mReach;
    std::optional<std::int64_t> mFirstTimestamp; ///< of the first key frame, unless an edit list hides it
    bool mHasKeyFrame = false;
    bool mHasDecoded = false;
    bool mHasReadData = false;
    bool mIsDraining = false;
};

/// Decodes a file's track from the latest key frame that starts by inTime, or else from its beginning.
class SeekingDecoder
{
public:
    SeekingDecoder(std::u16string inPath, const Track& inTrack, TickTime inTime, std::stop_token inStop);

    TimedFrame Next();

private:
    Demuxer mDemuxer;
    std::optional<Decoder> mDecoder;
    std::optional<TimedFrame> mFirst;
};

} // namespace Codec
