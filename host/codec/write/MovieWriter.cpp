/*
 * Writes movies and waveforms through a libavformat muxer. The constructor opens the output, adds
 * a stream for each encoder and writes the header; Write then sends each frame through its encoder
 * into the muxer. Finish drains the encoders, writes the trailer, appends room for metadata and
 * closes the file, which stays under its temporary name until Commit.
 */
#include "render/AudioRenderer.h"
#include "write/Formats.h"
#include "write/OutputFile.h"
#include "write/Writer.h"

#include <host/foundation/FourCC.h>
#include <host/foundation/TimeDisplay.h>
#include <host/foundation/Timecode.h>

extern "C" {
#include <libavutil/timecode.h>
}

namespace Codec {
namespace {

constexpr std::uint32_t kChunkHeaderBytes = 8;

/// A plain waveform counts its bytes in 32 bits.
bool NeedsLargeWave(const ExportSettings& inSettings)
{
    // Leaves part of the 32-bit range to the headers and the reserved room. With nothing reserved,
    // 16-bit stereo has 4 bytes a sample and fits up to 1,073,740,799 samples, about 6.2 hours at
    // 48,000. Dividing the room avoids multiplying a large count.
    constexpr std::int64_t kRoomForHeaders = 4096;
    const std::int64_t room = std::int64_t{UINT32_MAX} - kRoomForHeaders - inSettings.reservedMetadataBytes;
    const std::int64_t bytesPerSample =
        ChannelCountOf(inSettings.audio->channelType) * std::int64_t{sizeof(std::int16_t)};
    return SampleCountOf(inSettings) > room / bytesPerSample;
}

/// Empty for a rate that has no timecode.
std::string TimecodeText(const StartTimecode& inStart, FrameRate inRate)
{
    const bool dropsFrames = IsTimeDisplayDropFrame(GetTimeDisplayForFrameRate(inRate, inStart.dropFrame));
    const AVRational rate = Ratio(tzamediatypes::kTicksPerSecond, inRate.GetTicksPerFrame());
    // Timecode starts again at midnight, so whole days are dropped: 25 hours at 25 frames a second
    // are frame 2,250,000, which becomes 90,000 and reads as one hour.
    const auto frame =
        static_cast<int>(inStart.time.ToFrame64(inRate) % ZUL::Timecode::FramesInADay(inRate, dropsFrames));

    AVTimecode timecode{};
    char text[AV_TIMECODE_STR_SIZE] = {};
    // A rate that libavutil refuses leaves the text empty, and SetMetadata then sets nothing.
    if (av_timecode_init(&timecode, rate, dropsFrames ? AV_TIMECODE_FLAG_DROPFRAME : 0, frame, nullptr) == 0)
        av_timecode_make_string(&timecode, text, 0);
    return text;
}

void WriteZeros(AVIOContext& ioStream, std::uint32_t inCount)
{
    const std::vector<unsigned char> zeros(inCount);
    avio_write(&ioStream, zeros.data(), static_cast<int>(inCount));
}

void AppendFreeBox(AVIOContext& ioStream, std::uint32_t inRoom)
{
    // The size of a box is big-endian and includes its own header: room for 1,000 bytes gives
    // 1,008.
    avio_wb32(&ioStream, kChunkHeaderBytes + inRoom);
    avio_wb32(&ioStream, ZUL::FourCC("free"));
    WriteZeros(ioStream, inRoom);
}

void AppendJunkChunk(AVIOContext& ioStream, std::uint32_t inRoom)
{
    constexpr std::int64_t kOffsetOfRIFFSize = 4;
    // RIFF chunks take up an even number of bytes, so room for 1,001 becomes 1,002. Unlike that of
    // a box, the size written here is little-endian and leaves out the header.
    const std::uint32_t evenRoom = inRoom + inRoom % 2;
    avio_wb32(&ioStream, ZUL::FourCC("JUNK"));
    avio_wl32(&ioStream, evenRoom);
    WriteZeros(ioStream, evenRoom);

    // The trailer wrote the RIFF size before this chunk was added, so it is written again. It
    // leaves out the first 8 bytes: a file of 10,000 says 9,992. The stream then stands near the
    // start of the file, so nothing may be appended without seeking first.
    const auto fileSize = static_cast<std::uint32_t>(avio_tell(&ioStream));
    avio_seek(&ioStream, kOffsetOfRIFFSize, SEEK_SET);
    avio_wl32(&ioStream, fileSize - kChunkHeaderBytes);
}

/// Writes one file with a muxer: a movie or a waveform.
class MovieWriter : public Writer
{
public:
    MovieWriter(ExportSettings inSettings, Encoders inEncoders, const std::stop_token& inStop)
        : mSettings(std::move(inSettings)), mEncoders(std::move(inEncoders)), mFile(mSettings.path, inStop)
    {
        // The muxer opens the URL once more when it moves the index to the front.
        AVFormatContext* muxer = nullptr;
        Check(avformat_alloc_output_context2(&muxer, nullptr, FormatOf(mSettings.container).muxer,
                                             mFile.GetTemporaryURL().c_str()));
        // Owned from here on, so that it is freed if a later step throws.
        mMuxer.reset(muxer);
        mMuxer->pb = &mFile.GetStream();
        mVideoStream = mEncoders.video ? AddStream(*mEncoders.video) : nullptr;
        mAudioStream = mEncoders.audio ? AddStream(*mEncoders.audio) : nullptr;

        Options options;
        // The options and metadata have to be complete before the header is written, as the muxer
        // reads them then.
        IsWave() ? SetUpWave(options) : SetUpMovie(options);
        mFile.CheckWrite(avformat_write_header(muxer, options.Address()));
    }

    void Write(const AVFrame& inFrame) override
    {
        if (IsSound(inFrame))
            Encode(*mEncoders.audio, *mAudioStream, &inFrame);
        else
            Encode(*mEncoders.video, *mVideoStream, &inFrame);
    }

    void Finish() override
    {
        // A null frame brings out what the encoders still hold, which must reach the muxer before
        // the trailer. The extra room comes after the trailer, which completes the file's
        // structure, and needs the stream that Close ends.
        if (mAudioStream)
            Encode(*mEncoders.audio, *mAudioStream, nullptr);
        if (mVideoStream)
            Encode(*mEncoders.video, *mVideoStream, nullptr);
        mFile.CheckWrite(av_write_trailer(mMuxer.get()));
        ReserveMetadataSpace();
        mMuxer.reset();
        mFile.Close();
        // The file may wait a while for its name.
        mEncoders = {};
    }

    std::vector<std::u16string> GetPaths() const override { return {mFile.GetPath()}; }
    std::vector<std::u16string> GetTemporaryPaths() const override { return {mFile.GetTemporaryPath()}; }
    void Commit() override { mFile.Commit(); }

private:
    bool IsWave() const { return mSettings.container == Container::kWave; }

    AVStream* AddStream(const Encoder& inEncoder)
    {
        const AVCodecContext& codec = inEncoder.GetContext();
        AVStream* const stream = Allocated(avformat_new_stream(mMuxer.get(), nullptr));
        Check(avcodec_parameters_from_context(stream->codecpar, &codec));
        // This is a wish: the muxer may choose another time base when it writes the header, so
        // Encode converts to the one that the stream has by then.
        stream->time_base = codec.time_base;
        stream->avg_frame_rate = codec.framerate;
        stream->sample_aspect_ratio = codec.sample_aspect_ratio;
        return stream;
    }

    void SetUpMovie(Options& ioOptions)
    {
        if (FormatOf(mSettings.container).hasIndexAtFront)
            ioOptions.Set("movflags", "+faststart");

        // The encoders' run-up lies before zero, where an edit list hides it. F4V would move it into view.
        ioOptions.Set("avoid_negative_ts", "disabled");
        // The edit list counts in this scale, and so ends on the very sample.
        if (mSettings.audio)
            ioOptions.Set("movie_timescale", std::to_string(mSettings.audio->sampleRate));
        if (mSettings.video && mSettings.timecode.time > TickTime())
            SetMetadata("timecode", TimecodeText(mSettings.timecode, mSettings.video->frameRate));
    }

    void SetUpWave(Options& ioOptions)
    {
        // Decided from the planned sample count, because the layout of the header depends on it
        // and is fixed before any sound is written.
        if (NeedsLargeWave(mSettings))
            ioOptions.Set("rf64", "always");
        if (mSettings.timecode.time > TickTime()) {
            const FrameRate rate = FrameRate::FromRatio(mSettings.audio->sampleRate);
            ioOptions.Set("write_bext", "1");
            // The reference counts samples, not frames: a start at one hour gives 172,800,000 at
            // 48,000 samples a second.
            SetMetadata("time_reference", std::to_string(NearestCount(mSettings.timecode.time, rate)));
        }
    }

    void SetMetadata(const char* inKey, const std::string& inValue)
    {
        if (!inValue.empty())
            Check(av_dict_set(&mMuxer->metadata, inKey, inValue.c_str(), 0));
    }

    void Encode(Encoder& ioEncoder, const AVStream& inStream, const AVFrame* inFrame)
    {
        ioEncoder.Encode(inFrame, [&](AVPacket& ioPacket) {
            // One frame in the encoder's time base, so it has to be set before the conversion
            // below. If the muxer chose 1/12,800 for 25 frames a second, timestamp 3 becomes 1,536
            // and the duration 512.
            if (&inStream == mVideoStream)
                ioPacket.duration = 1;
            ioPacket.stream_index = inStream.index;
            av_packet_rescale_ts(&ioPacket, ioEncoder.GetContext().time_base, inStream.time_base);
            // The muxer may hold packets back to put both streams in order of time. It takes over
            // the packet's data and leaves the packet blank for the encoder's next round.
            mFile.CheckWrite(av_interleaved_write_frame(mMuxer.get(), &ioPacket));
        });
    }

    void ReserveMetadataSpace()
    {
        const std::uint32_t room = mSettings.reservedMetadataBytes;
        // A large waveform gets no room, since AppendJunkChunk would put a 32-bit size where that
        // format keeps a marker.
        if (room == 0 || (IsWave() && NeedsLargeWave(mSettings)))
            return;
        AVIOContext& stream = mFile.GetStream();
        // Bytes still in the buffer would be missing from the size that is asked for next.
        avio_flush(&stream);
        avio_seek(&stream, avio_size(&stream), SEEK_SET);
        IsWave() ? AppendJunkChunk(stream, room) : AppendFreeBox(stream, room);
    }

    // A copy, because the writer can outlive the settings of the export when the files are named
    // later.
    const ExportSettings mSettings;
    Encoders mEncoders;
    OutputFile mFile;
    // Declared after mFile, and so freed before the stream that it writes to. Freeing it does not
    // close that stream.
    std::unique_ptr<AVFormatContext, FreeDirectly<avformat_free_context>> mMuxer;
    // Both streams belong to the muxer, and the pointers are no longer valid once Finish has let
    // go of it.
    AVStream* mVideoStream = nullptr;
    AVStream* mAudioStream = nullptr;
};

} // namespace

std::unique_ptr<Writer> MakeMovieWriter(const ExportSettings& inSettings, Encoders inEncoders,
                                        const std::stop_token& inStop)
{
    return std::make_unique<MovieWriter>(inSettings, std::move(inEncoders), inStop);
}

} // namespace Codec
