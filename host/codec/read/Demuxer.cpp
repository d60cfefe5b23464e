#include "read/Demuxer.h"

#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

#include <algorithm>
#include <span>

namespace Codec {
namespace {

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

/// All that libav gets to know of the path. The extension helps with formats that have no signature, whereas
/// the rest could be taken for a numbering pattern.
std::string NameForLibav(std::u16string_view inPath)
{
    std::string extension = tzacore::utility::UTF16to8(ZUL::PathUtils::GetExtensionPart(inPath));
    std::erase_if(extension, [](unsigned char inByte) { return inByte != '.' && !std::isalnum(inByte); });
    return "source" + extension;
}

std::span<AVStream*> StreamsOf(const AVFormatContext& inContext)
{
    return {inContext.streams, inContext.nb_streams};
}

} // namespace

Demuxer::Demuxer(std::u16string inPath, std::stop_token inStop)
    : mPath(std::move(inPath)), mStop(std::move(inStop))
{
    Open();
}

void Demuxer::OpenFile()
{
    // Opening anything but a regular file, such as a pipe, could wait for ever.
    if (!tzacore::filesupport::File(mPath).Exists())
        throw SourceFailure{RQ::kImporterFileOpenFailed};

    mContext.reset();
    mFile.reset();
    const AVIOInterruptCB interrupt = InterruptOn(mStop);
    AVIOContext* file = nullptr;
    const int status = avio_open2(&file, FileURL(mPath).c_str(), AVIO_FLAG_READ, &interrupt, nullptr);
    mFile.reset(file);
    CheckRead(status, RQ::kImporterFileOpenFailed);
}

void Demuxer::Open()
{
    OpenFile();
    const AVInputFormat& format = Identify();
    const std::string name = NameForLibav(mPath);
    Options options{{"protocol_whitelist", "none"}};
    AVFormatContext* context = Allocated(avformat_alloc_context());
    context->pb = mFile.get();
    context->io_open = RefuseToOpen;
    context->interrupt_callback = InterruptOn(mStop);
    // A damaged header may only be complained of, with the tracks that it spoils left empty.
    if (mType->kind == FileKind::kIndexed)
        mDamage.Watch(*context);
    const int status = avformat_open_input(&context, name.c_str(), &format, options.Address());
    mContext.reset(context);
    CheckHeader(status);
    PrepareToRead();
}

void Demuxer::PrepareToRead()
{
    mHasStreamInfo = false;
    mIsAtBeginning = true;
    mDoubtfulTimes = 0;
    if (mType->kind == FileKind::kStill && !IsKnownStill(*mContext))
        throw SourceFailure{RQ::kImporterNotFound};
    if (mType->kind == FileKind::kStreamed || mType->kind == FileKind::kAnimation)
        FindStreamInfo();
}

const AVInputFormat& Demuxer::Identify()
{
    if (avio_size(mFile.get()) == 0)
        throw SourceFailure{RQ::kImporterNoContent};

    const AVInputFormat* format = nullptr;
    const int score =
        av_probe_input_buffer2(mFile.get(), &format, NameForLibav(mPath).c_str(), nullptr, 0, 0);
    CheckRead(score, RQ::kImporterNotFound);
    mType = FindFileType(*format);
    if (!mType)
        throw SourceFailure{RQ::kImporterNotFound};
    mHasSignature = score > AVPROBE_SCORE_EXTENSION;
    return *format;
}

void Demuxer::FindStreamInfo()
{
    if (!std::exchange(mHasStreamInfo, true))
        CheckHeader(avformat_find_stream_info(mContext.get(), nullptr));
}

AVStream* Demuxer::FindMainStream(AVMediaType inType) const
{
    const auto isDefault = [](const AVStream* inStream) {
        return inStream->disposition & AV_DISPOSITION_DEFAULT;
    };
    AVStream* found = nullptr;
    for (AVStream* const stream : StreamsOf(*mContext)) {
        if (stream->codecpar->codec_type != inType || stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        if (!found || (isDefault(stream) && !isDefault(found)))
            found = stream;
    }
    return found;
}

Packet Demuxer::Read(int inStream)
{
    ReadOnly(inStream);
    mIsAtBeginning = false;
    for (Packet packet = NewPacket();; av_packet_unref(packet.get())) {
        ThrowIfStopped(mStop);
        const int status = av_read_frame(mContext.get(), packet.get());
        if (status == AVERROR(EAGAIN))
            continue;
        // Some formats answer an error of their own choosing at the end.
        const bool hasEnded = status == AVERROR_EOF || (status == AVERROR(EIO) && avio_feof(mFile.get()));
        CheckRead(hasEnded ? mFile->error : status, RQ::kImporterBadFile);
        if (mDamage.HasNoticed())
            throw SourceFailure{RQ::kImporterBadFile};
        if (hasEnded)
            return nullptr;
        if (packet->stream_index == inStream && HasSettled(*packet))
            return packet;
    }
}

bool Demuxer::HasSettled(const AVPacket& inPacket)
{
    // Only a packet with a position has a time of its own; the others count on from there.
    if (mDoubtfulTimes > 0 && inPacket.pos >= 0)
        --mDoubtfulTimes;
    return mDoubtfulTimes == 0;
}

void Demuxer::Rewind()
{
    // No seek is sure to find the first packet, and the samples that it says to skip.
    if (!mIsAtBeginning)
        Open();
}

void Demuxer::SeekUntil(TickTime inTime, const std::function<bool()>& inTry)
{
    constexpr TickTime kFirstStepBack = Milliseconds(250);
    const TickTime beginning =
        mContext->start_time == AV_NOPTS_VALUE ? TickTime() : TimeOf(mContext->start_time, {1, AV_TIME_BASE});
    const TickTime room = inTime - beginning - kFirstStepBack;

    for (TickTime back; back < room && Seek(inTime - back); back = back + back + kFirstStepBack) {
        if (inTry())
            return;
    }
    Rewind();
    inTry();
}

bool Demuxer::Seek(TickTime inTime)
{
    // Where there is a picture, only its key frames are sure to be in the index.
    const AVStream* const picture = FindMainStream(AVMEDIA_TYPE_VIDEO);
    const AVStream* const guide = picture ? picture : FindMainStream(AVMEDIA_TYPE_AUDIO);
    if (!guide)
        return false;
    ReadOnly(guide->index);
    mIsAtBeginning = false;

    // An MPEG stream is entered in the middle of a frame, and its first scraps take the times of their
    // neighbours.
    constexpr int kTimesUntilSettled = 4;
    mDoubtfulTimes = mType->demuxer.starts_with("mpeg") ? kTimesUntilSettled : 0;
    const std::int64_t timestamp = TimestampOf(inTime, guide->time_base);
    return av_seek_frame(mContext.get(), guide->index, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

void Demuxer::ReadOnly(int inStream)
{
    for (AVStream* const stream : StreamsOf(*mContext))
        stream->discard = stream->index == inStream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

void Demuxer::CheckHeader(int inStatus) const
{
    const int status = inStatus >= 0 && mDamage.HasNoticed() ? AVERROR_INVALIDDATA : inStatus;
    CheckRead(status, mHasSignature ? RQ::kImporterBadFile : RQ::kImporterNotFound);
}

void Demuxer::CheckRead(int inStatus, ZUL::Result inMeaning) const
{
    ThrowIfStopped(mStop);
    if (inStatus >= 0)
        return;
    RaiseIfShortOfMemory(inStatus);
    const bool systemFailed = mFile && mFile->error < 0 && mFile->error != AVERROR_EOF;
    throw SourceFailure{systemFailed ? RQ::kImporterFileReadFailed : inMeaning};
}

} // namespace Codec
