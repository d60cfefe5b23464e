#include "read/Decoder.h"

namespace Codec {
namespace {

const AVCodec& FindDecoder(const Track& inTrack)
{
    if (const AVCodec* const codec = avcodec_find_decoder(inTrack.parameters->codec_id))
        return *codec;
    throw SourceFailure{inTrack.IsVideo() ? RQ::kImporterUnsupportedCompression
                                          : RQ::kImporterUnsupportedAudioFormat};
}

bool HasOnlyKeyFrames(const Track& inTrack)
{
    const AVCodecDescriptor* const descriptor = avcodec_descriptor_get(inTrack.parameters->codec_id);
    return descriptor && descriptor->props & AV_CODEC_PROP_INTRA_ONLY;
}

} // namespace

Decoder::Decoder(Demuxer& ioDemuxer, Track inTrack, Use inUse)
    : mDemuxer(ioDemuxer), mTrack(std::move(inTrack)), mUse(inUse),
      mContext(Allocated(avcodec_alloc_context3(&FindDecoder(mTrack)))),
      mHasKeyFrame(!mTrack.IsVideo() || HasOnlyKeyFrames(mTrack))
{
    constexpr int kThreadForEachCore = 0;
    Check(avcodec_parameters_to_context(mContext.get(), mTrack.parameters.get()));
    mContext->pkt_timebase = mTrack.timeBase;
    mContext->thread_count = mTrack.IsVideo() && inUse == Use::kManyFrames ? kThreadForEachCore : 1;

    // Without this, a JPEG that breaks off counts as decoded. Other decoders would refuse healthy streams.
    if (mContext->codec_id == AV_CODEC_ID_MJPEG)
        mContext->err_recognition |= AV_EF_EXPLODE;
    mDamage.Watch(*mContext);

    // A decoder on several threads answers EAGAIN when it cannot start them.
    const int status = avcodec_open2(mContext.get(), nullptr, nullptr);
    if (status == AVERROR(EAGAIN))
        throw std::bad_alloc();
    RaiseIfShortOfMemory(status);
    if (status < 0)
        throw SourceFailure{RQ::kImporterBadCodec};
}

TimedFrame Decoder::Next()
{
    const MutableFrame frame = NewFrame();
    for (int status = 0; (status = avcodec_receive_frame(mContext.get(), frame.get())) < 0;) {
        if (status == AVERROR_EOF || (status == AVERROR(EAGAIN) && mIsDraining))
            return {};
        if (status == AVERROR(EAGAIN))
            SendPacket();
        else
            CheckDecoding(status);
    }
    if (frame->decode_error_flags || frame->flags & AV_FRAME_FLAG_CORRUPT || mDamage.HasNoticed())
        throw SourceFailure{RQ::kImporterDecompressionError};
    mHasDecoded = true;
    return {frame, TimeOf(frame->best_effort_timestamp, mTrack.timeBase)};
}

void Decoder::SendPacket()
{
    // An empty packet only repeats a picture, whereas the decoder would take it for the end.
    Packet packet = ReadPacket();
    while (packet && (packet->size == 0 || !(mHasKeyFrame || packet->flags & AV_PKT_FLAG_KEY)))
        packet = ReadPacket();
    if (packet && IsPastFirstPicture(*packet))
        packet.reset();
    mHasKeyFrame = true;
    mIsDraining = !packet;
    CheckDecoding(avcodec_send_packet(mContext.get(), packet.get()));
}

/// A decoder holds its first picture back until it has decoded several more, unless the stream ends. Only
/// where each packet is a whole picture with a time of its own is it safe to end the stream early.
bool Decoder::IsPastFirstPicture(const AVPacket& inPacket)
{
    const bool hasWholePictures = mDemuxer.GetType().kind == FileKind::kIndexed &&
                                  mTrack.parameters->field_order == AV_FIELD_PROGRESSIVE;
    if (mUse != Use::kFirstFrame || !hasWholePictures)
        return false;
    if (!mHasKeyFrame && !(inPacket.flags & AV_PKT_FLAG_DISCARD))
        mFirstTimestamp = inPacket.pts;
    return mFirstTimestamp && inPacket.pts > *mFirstTimestamp;
}

Packet Decoder::ReadPacket()
{
    Packet packet = mDemuxer.Read(mTrack.index);
    if (packet)
        mReach.Add(*packet, mTrack);
    mHasReadData = mHasReadData || (packet && packet->size > 0);
    const bool hasHole = packet && mTrack.IsVideo() && packet->flags & AV_PKT_FLAG_CORRUPT;
    const bool endsEarly = !packet && mReach.GetEnd() + kEndTolerance < mTrack.end;
    if (mHasDecoded && (hasHole || endsEarly))
        throw SourceFailure{RQ::kImporterBadFile};
    return packet;
}

void Decoder::CheckDecoding(int inStatus) const
{
    RaiseIfShortOfMemory(inStatus);

    // A stream that is joined midway may start with half a block of sound, or with pictures that lean on
    // earlier ones. That is no damage.
    const bool mayLackItsPast = !mHasDecoded && (!mTrack.IsVideo() || mTrack.parameters->video_delay > 0);
    if (inStatus < 0 && (!mayLackItsPast || mIsDraining))
        throw SourceFailure{RQ::kImporterDecompressionError};
}

SeekingDecoder::SeekingDecoder(std::u16string inPath, const Track& inTrack, TickTime inTime,
                               std::stop_token inStop)
    : mDemuxer(std::move(inPath), std::move(inStop))
{
    mDemuxer.SeekUntil(inTime, [&] {
        mFirst = mDecoder.emplace(mDemuxer, inTrack, Decoder::Use::kManyFrames).Next();
        return mFirst->frame && mFirst->time.IsValid() && mFirst->time <= inTime;
    });
}

TimedFrame SeekingDecoder::Next()
{
    return mFirst ? *std::exchange(mFirst, std::nullopt) : mDecoder->Next();
}

} // namespace Codec
