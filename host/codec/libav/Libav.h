#pragma once

#include <host/foundation/PixelAspectRatio.h>
#include <host/foundation/TickTime.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <initializer_list>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>

/// Owners for libav's objects, and conversions between its values and ours.
namespace Codec {

using tzamediatypes::FrameRate;
using tzamediatypes::TickTime;

/// For the functions that take the address of the pointer to free.
template <auto Free>
struct FreeThroughAddress
{
    template <class T>
    void operator()(T* inObject) const
    {
        Free(&inObject);
    }
};

template <auto Free>
struct FreeDirectly
{
    void operator()(auto* inObject) const { Free(inObject); }
};

using CodecContext = std::unique_ptr<AVCodecContext, FreeThroughAddress<avcodec_free_context>>;
using IOContext = std::unique_ptr<AVIOContext, FreeThroughAddress<avio_closep>>;
using Packet = std::unique_ptr<AVPacket, FreeThroughAddress<av_packet_free>>;

/// A picture or a block of samples that nobody changes any more, so that threads may share it.
using Frame = std::shared_ptr<const AVFrame>;
using MutableFrame = std::shared_ptr<AVFrame>;

/// Passes on what libav allocated; raises std::bad_alloc for null.
template <class T>
T* Allocated(T* inObject)
{
    if (!inObject)
        throw std::bad_alloc();
    return inObject;
}

/// Raises for a status that is an error: std::bad_alloc, or a Failure with kExporterCodecError.
void Check(int inStatus);

/// Raises std::bad_alloc for a failure of a demuxer or decoder while the process is short of memory, whatever
/// the status: libav does not always say that memory was what it lacked. It answers AVERROR(ENOMEM), on the
/// other hand, also for a damaged file that asks for an impossible amount, which the caller takes for damage.
void RaiseIfShortOfMemory(int inStatus);

Packet NewPacket();
MutableFrame NewFrame();

/// The same pixels or samples under properties of its own.
MutableFrame ShallowCopy(const AVFrame& inFrame);

bool IsSound(const AVFrame& inFrame);
const AVPixFmtDescriptor& PixelFormatOf(const AVFrame& inPicture);
bool HasAlpha(const AVFrame& inPicture);

/// Named options for one of libav's open functions.
class Options
{
public:
    Options(std::initializer_list<std::pair<const char*, std::string>> inOptions = {});
    ~Options() { av_dict_free(&mEntries); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void Set(const char* inName, const std::string& inValue);
    AVDictionary** Address() { return &mEntries; }

private:
    AVDictionary* mEntries = nullptr;
};

/// Makes libav give up its input and output once inStop is requested. inStop must outlive that work.
AVIOInterruptCB InterruptOn(const std::stop_token& inStop);

/// The prefix keeps libav from reading any part of the path as a protocol.
std::string FileURL(std::u16string_view inPath);

constexpr TickTime Milliseconds(std::int64_t inCount)
{
    return TickTime::TicksToTime(inCount * (tzamediatypes::kTicksPerSecond / 1000));
}

/// Invalid for AV_NOPTS_VALUE.
TickTime TimeOf(std::int64_t inTimestamp, AVRational inTimeBase);

std::int64_t TimestampOf(TickTime inTime, AVRational inTimeBase);

/// How many frames or samples last inDuration, to the nearest.
std::int64_t NearestCount(TickTime inDuration, FrameRate inRate);

/// inNumerator / inDenominator in lowest terms, or as near as terms of 20 bits get.
AVRational Ratio(std::int64_t inNumerator, std::int64_t inDenominator);

} // namespace Codec
