/*
 * Wraps libav's C interface: it allocates packets and frames, turns status codes into exceptions,
 * and converts between libav's timestamps and ticks. Check separates lack of memory from other
 * failures, and NewFrame underlies ShallowCopy.
 */
#include "libav/Libav.h"

#include "Failure.h"

#include <host/foundation/Strings.h>

namespace Codec {

using tzamediatypes::kTicksPerSecond;

void Check(int inStatus)
{
    // Zero and positive statuses pass as success, since many libav calls return a count.
    if (inStatus == AVERROR(ENOMEM))
        throw std::bad_alloc();
    if (inStatus < 0)
        throw Failure{RQ::kExporterCodecError};
}

void RaiseIfShortOfMemory(int inStatus)
{
    // More than a healthy file asks for at a time, and little enough for any machine to spare. The room is
    // only reserved, never touched.
    constexpr std::size_t kRoomToSpare = std::size_t{256} << 20;
    // Memory is tried only after a failure and given back at once. If there is enough, the
    // function returns normally and the caller still has to deal with the status.
    if (inStatus < 0 && !std::unique_ptr<void, FreeDirectly<av_free>>(av_malloc(kRoomToSpare)))
        throw std::bad_alloc();
}

Packet NewPacket()
{
    return Packet(Allocated(av_packet_alloc()));
}

MutableFrame NewFrame()
{
    return {Allocated(av_frame_alloc()), FreeThroughAddress<av_frame_free>()};
}

MutableFrame ShallowCopy(const AVFrame& inFrame)
{
    MutableFrame copy = NewFrame();
    // Both frames refer to the same buffers: fields can be changed on the copy alone, but writing
    // to its data would change the original too.
    Check(av_frame_ref(copy.get(), &inFrame));
    return copy;
}

bool IsSound(const AVFrame& inFrame)
{
    return inFrame.nb_samples > 0;
}

const AVPixFmtDescriptor& PixelFormatOf(const AVFrame& inPicture)
{
    // The format must be a real pixel format, because the descriptor is dereferenced at once.
    return *av_pix_fmt_desc_get(static_cast<AVPixelFormat>(inPicture.format));
}

bool HasAlpha(const AVFrame& inPicture)
{
    return PixelFormatOf(inPicture).flags & AV_PIX_FMT_FLAG_ALPHA;
}

Options::Options(std::initializer_list<std::pair<const char*, std::string>> inOptions)
{
    for (const auto& [name, value] : inOptions)
        Set(name, value);
}

void Options::Set(const char* inName, const std::string& inValue)
{
    // The dictionary copies name and value, and a name that is set again replaces its earlier
    // value.
    Check(av_dict_set(&mEntries, inName, inValue.c_str(), 0));
}

AVIOInterruptCB InterruptOn(const std::stop_token& inStop)
{
    const auto isStopped = [](void* inToken) -> int {
        return static_cast<const std::stop_token*>(inToken)->stop_requested();
    };
    // Only the token's address is kept, so inStop must outlive whatever uses the callback. The
    // cast merely fits libav's void pointer; the callback just reads.
    return {isStopped, const_cast<std::stop_token*>(&inStop)};
}

std::string FileURL(std::u16string_view inPath)
{
    // Without the prefix, a path such as a:b.mov could be taken for a protocol named a.
    return "file:" + tzacore::utility::UTF16to8(inPath);
}

// Multiplies by the numerator first and leaves the denominator as the rate: 3 in units of
// 1001/30000 becomes 3003 over 30000.
TickTime TimeOf(std::int64_t inTimestamp, AVRational inTimeBase)
{
    if (inTimestamp == AV_NOPTS_VALUE || inTimeBase.den <= 0)
        return tzamediatypes::kTime_Invalid;
    // On overflow av_rescale answers the very value that stands for an invalid time.
    const std::int64_t numerator = av_rescale(inTimestamp, inTimeBase.num, 1);
    return numerator == AV_NOPTS_VALUE ? tzamediatypes::kTime_Invalid
                                       : tzamediatypes::RatioTimeToTime(numerator, inTimeBase.den);
}

std::int64_t TimestampOf(TickTime inTime, AVRational inTimeBase)
{
    // The division drops the remainder: one second in units of 1001/30000 gives 30000 / 1001 = 29.
    // A numerator of zero counts as 1, to avoid dividing by zero.
    return av_rescale(inTime.GetTicks(), inTimeBase.den, kTicksPerSecond) / std::max(inTimeBase.num, 1);
}

std::int64_t NearestCount(TickTime inDuration, FrameRate inRate)
{
    return (inDuration + TickTime::TicksToTime(inRate.GetTicksPerFrame() / 2)).ToFrame64(inRate);
}

AVRational Ratio(std::int64_t inNumerator, std::int64_t inDenominator)
{
    constexpr std::int64_t kLargestTerm = (1 << 20) - 1;
    AVRational ratio{};
    // Reduces 60000/2002 to 30000/1001 exactly. Where a reduced term would still exceed 1048575,
    // the result is a close approximation.
    av_reduce(&ratio.num, &ratio.den, inNumerator, inDenominator, kLargestTerm);
    return ratio;
}

} // namespace Codec
