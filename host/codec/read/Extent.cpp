#include "read/Extent.h"

#include <host/foundation/FileReader.h>

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>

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

bool IsBoxType(std::uint32_t inType)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t character = inType >> shift & 0xFF;
        constexpr std::uint32_t kCopyrightSign = 0xA9;
        if ((character < ' ' || character > '~') && character != kCopyrightSign)
            return false;
    }
    return true;
}

struct Box
{
    std::uint64_t size; ///< 0 for one that runs to the end of the file
    std::uint32_t type;
};

/// The box at ioFile's position, where it has the header of one.
std::optional<Box> ReadBox(AVIOContext& ioFile)
{
    constexpr std::uint64_t kSizeInNextField = 1;
    Box box{.size = avio_rb32(&ioFile), .type = avio_rb32(&ioFile)};
    if (!IsBoxType(box.type))
        return std::nullopt;
    if (box.size == kSizeInNextField)
        box.size = avio_rb64(&ioFile);
    return ioFile.eof_reached ? std::nullopt : std::optional(box);
}

/// How far the top-level boxes of a QuickTime or MPEG-4 file go that hold its tracks and their data. The
/// demuxer reads what it can of one that breaks off, and would lose the tracks whose tables are missing.
/// Other boxes are only walked past, since what follows the movie, such as a tag, may look like one.
std::int64_t SizeByBoxes(AVIOContext& ioFile)
{
    constexpr std::uint64_t kHeaderBytes = 8;
    constexpr std::uint32_t kHoldTracks[] = {MKBETAG('m', 'o', 'o', 'v'), MKBETAG('m', 'd', 'a', 't'),
                                             MKBETAG('m', 'o', 'o', 'f')};
    const std::int64_t resume = avio_tell(&ioFile);
    const std::int64_t fileSize = avio_size(&ioFile);
    std::int64_t needed = 0;
    for (std::int64_t start = 0; start < fileSize && avio_seek(&ioFile, start, SEEK_SET) == start;) {
        const std::optional<Box> box = ReadBox(ioFile);
        if (!box || box->size < kHeaderBytes) // such as one that runs to the end
            break;
        start = av_sat_add64(start, static_cast<std::int64_t>(std::min<std::uint64_t>(
                                        box->size, std::numeric_limits<std::int64_t>::max())));
        if (std::ranges::count(kHoldTracks, box->type) > 0)
            needed = start;
    }
    avio_seek(&ioFile, resume, SEEK_SET);
    return needed;
}

/// How far the data chunk of a WAVE file goes, by its offset and its size; 0 when the size is a placeholder
/// that a recorder writes until it stops, which the demuxer reads as "to the end of the file". Its own header
/// is not counted, as in SizeByChunk.
std::int64_t SizeByWaveChunks(AVIOContext& ioFile)
{
    constexpr std::int64_t kFirstChunk = 12; // behind "RIFF", the size and "WAVE"
    constexpr std::int64_t kChunkHeaderBytes = 8;
    const std::int64_t resume = avio_tell(&ioFile);
    const std::int64_t fileSize = avio_size(&ioFile);
    std::int64_t needed = 0;
    for (std::int64_t start = kFirstChunk;
         start < fileSize && avio_seek(&ioFile, start, SEEK_SET) == start;) {
        const std::uint32_t id = avio_rl32(&ioFile);
        const std::int64_t size = SizeByChunk(avio_rl32(&ioFile));
        if (ioFile.eof_reached || size == 0)
            break;
        if (id == MKTAG('d', 'a', 't', 'a')) {
            needed = start + size;
            break;
        }
        start += kChunkHeaderBytes + size + size % 2;
    }
    avio_seek(&ioFile, resume, SEEK_SET);
    return needed;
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

/// Whether the header gives a stream frames or a duration but its index has no frame of it: the tables that
/// place them are damaged, and the demuxer would read the stream as empty.
bool HasLostItsFrames(const AVStream* inStream)
{
    const bool isPromised = inStream && (inStream->nb_frames > 0 || inStream->duration > 0);
    return isPromised && avformat_index_get_entries_count(inStream) == 0;
}

} // namespace

void CheckSize(const std::u16string& inPath, const Demuxer& inDemuxer)
{
    AVIOContext& file = *inDemuxer.GetContext().pb;
    const bool isIndexed = inDemuxer.GetType().kind == FileKind::kIndexed;
    const bool isMovie = inDemuxer.GetType().demuxer == "mov";
    std::int64_t needed = SizeByHeader(inPath);
    for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        AVStream* const stream = inDemuxer.FindMainStream(type);
        if (isMovie && HasLostItsFrames(stream))
            throw SourceFailure{RQ::kImporterBadFile};
        if (isIndexed)
            needed = std::max(needed, SizeByIndex(stream));
    }
    if (isMovie)
        needed = std::max(needed, SizeByBoxes(file));
    if (inDemuxer.GetType().demuxer == "wav")
        needed = std::max(needed, SizeByWaveChunks(file));
    if (avio_size(&file) < needed)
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

void CheckMeasuredEnd(const Demuxer& inDemuxer, TickTime inFirst, TickTime inAnnounced, TickTime inEnd)
{
    // An end that is only guessed from the bit rate, or from the first frame of an elementary audio stream,
    // which files joined end to end keep, is no promise.
    const std::string_view demuxer = inDemuxer.GetType().demuxer;
    const bool isElementaryAudio = demuxer == "mp3" || demuxer == "aac" || demuxer == "ac3";
    const bool isFromHeader =
        inDemuxer.GetContext().duration_estimation_method != AVFMT_DURATION_FROM_BITRATE &&
        !isElementaryAudio;
    const TickTime length = inAnnounced - inFirst;
    if (!isFromHeader || !inFirst.IsValid() || !inAnnounced.IsValid() || length <= TickTime())
        return;
    constexpr std::int64_t kShareOfLength = 4;
    const TickTime slack = TickTime::TicksToTime(length.GetTicks() / kShareOfLength) + Milliseconds(1000);
    if (inEnd > inAnnounced + slack)
        throw SourceFailure{RQ::kImporterBadFile};
}

} // namespace Codec
