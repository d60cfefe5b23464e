#include "read/Extent.h"

#include <host/foundation/FileReader.h>

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <array>
#include <bit>

namespace Codec {
namespace {

using tzamediatypes::kTime_Invalid;

/// Enough of a file's first bytes for any of the headers below, with zeros past its end.
using Header = std::array<char, 512>;

std::int64_t SizeByChunk(std::uint32_t inChunkSize)
{
    // A writer that cannot seek back leaves a huge number. The chunk's own header is not counted here, which
    // forgives the writers that count it or a padding byte wrongly.
    constexpr std::uint32_t kSmallestPlaceholder = 0x7FFF'F000;
    return inChunkSize < kSmallestPlaceholder ? inChunkSize : 0;
}

/// The end of the EBML element at inOffset, which has an ID of four bytes; 0 when it does not say.
std::int64_t EndOfElement(const Header& inHeader, std::int64_t inOffset)
{
    constexpr int kIDBytes = 4;
    constexpr int kLongestSize = 8;
    if (inOffset + kIDBytes + kLongestSize > std::ssize(inHeader))
        return 0;
    const std::uint64_t bits = AV_RB64(inHeader.data() + inOffset + kIDBytes);
    const int sizeBytes = std::countl_zero(bits) + 1;
    if (sizeBytes > kLongestSize)
        return 0;
    const std::uint64_t unknown = (std::uint64_t{1} << 7 * sizeBytes) - 1;
    const std::uint64_t size = bits >> 8 * (kLongestSize - sizeBytes) & unknown;
    return size == unknown ? 0 : inOffset + kIDBytes + sizeBytes + static_cast<std::int64_t>(size);
}

std::int64_t SizeByHeader(const std::u16string& inPath)
{
    Header header{};
    ZUL::FileReader(inPath).Read(header);
    const std::string_view signature(header.data(), 4);
    if (signature == "RIFF")
        return SizeByChunk(AV_RL32(header.data() + signature.size()));
    if (signature == "FORM")
        return SizeByChunk(AV_RB32(header.data() + signature.size()));
    if (signature == "\x1A\x45\xDF\xA3")
        return EndOfElement(header, /*the segment follows the first element*/ EndOfElement(header, 0));
    return 0;
}

std::int64_t SizeByIndex(AVStream* inStream)
{
    std::int64_t size = 0;
    for (int i = 0; inStream && i < avformat_index_get_entries_count(inStream); ++i) {
        const AVIndexEntry& entry = *avformat_index_get_entry(inStream, i);
        size = std::max(size, av_sat_add64(entry.pos, entry.size));
    }
    return size;
}

} // namespace

void CheckSize(const std::u16string& inPath, const Demuxer& inDemuxer)
{
    std::int64_t needed = SizeByHeader(inPath);
    if (inDemuxer.GetType().kind == FileKind::kIndexed) {
        for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO})
            needed = std::max(needed, SizeByIndex(inDemuxer.FindMainStream(type)));
    }
    if (avio_size(inDemuxer.GetContext().pb) < needed)
        throw SourceFailure{RQ::kImporterBadFile};
}

TickTime PromisedEnd(const Demuxer& inDemuxer)
{
    const AVFormatContext& context = inDemuxer.GetContext();
    const unsigned mainStreams = (inDemuxer.FindMainStream(AVMEDIA_TYPE_VIDEO) ? 1 : 0) +
                                 (inDemuxer.FindMainStream(AVMEDIA_TYPE_AUDIO) ? 1 : 0);
    const bool isAboutMainStreams = context.nb_streams == mainStreams;
    const bool isFromHeader = context.duration_estimation_method == AVFMT_DURATION_FROM_STREAM;
    if (inDemuxer.GetType().kind != FileKind::kStreamed || !isFromHeader || !isAboutMainStreams)
        return kTime_Invalid;
    return TimeOf(context.duration, {1, AV_TIME_BASE});
}

TickTime MeasureEnd(Demuxer& ioDemuxer, const Track& inTrack, TickTime inGuess)
{
    Reach reach;
    ioDemuxer.SeekUntil(inGuess - kEndTolerance, [&] {
        // Pictures are stored out of order, but none that precedes a key frame is shown after it.
        bool hasKeyFrame = false;
        reach = {};
        while (const Packet packet = ioDemuxer.Read(inTrack.index)) {
            hasKeyFrame = hasKeyFrame || packet->flags & AV_PKT_FLAG_KEY;
            reach.Add(*packet, inTrack);
        }
        return hasKeyFrame && reach.GetEnd().IsValid();
    });
    return reach.GetEnd();
}

} // namespace Codec
