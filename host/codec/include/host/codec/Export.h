#pragma once

#include <host/codec/ExportControl.h>
#include <host/codec/Render.h>
#include <host/foundation/Result.h>

namespace Codec {

enum class Container
{
    kMP4,          ///< H.264 and AAC, with the index at the front
    k3GP,          ///< as kMP4
    kF4V,          ///< as kMP4
    kQuickTime,    ///< H.264 and AAC
    kWave,         ///< 16-bit PCM; takes no video
    kTIFF,         ///< the frame at the start of the range, which may be empty; takes no audio
    kTIFFSequence, ///< a file for each frame: clip.tif stands for clip_00000.tif, clip_00001.tif and so on
};

struct AudioFormat
{
    std::int32_t sampleRate = 48'000;
    SV::AudioChannelType channelType = SV::AudioChannelType::kStereo;
};

/// What the first frame or sample is labelled.
struct StartTimecode
{
    tzamediatypes::TickTime time;
    bool dropFrame = false; ///< only matters at 29.97 and 59.94
};

struct ExportSettings
{
    /// H.264's constant rate factor: lower is better and larger.
    static constexpr std::int32_t kBestRateFactor = 0;
    static constexpr std::int32_t kDefaultRateFactor = 23;
    static constexpr std::int32_t kWorstRateFactor = 51;

    std::u16string path;
    Container container = Container::kMP4;

    /// [start, end) of the plan, as the nearest whole number of frames and of samples, at least one.
    tzamediatypes::TickTime start;
    tzamediatypes::TickTime end;

    /// What is left out, or what the container does not take, is not exported.
    std::optional<VideoFormat> video;
    std::optional<AudioFormat> audio;

    std::int32_t rateFactor = kDefaultRateFactor;
    std::int32_t audioBitsPerSecond = 128'000; ///< of AAC

    StartTimecode timecode;

    /// Room for metadata that is written later: a `free` box at the end of a movie, which in QuickTime
    /// directly follows `moov`, or a `JUNK` chunk at the end of a waveform. A TIFF has none.
    std::uint32_t reservedMetadataBytes = 0;
};

struct ExportResult
{
    /// kResultOK, kResultCancelled, or an exporter code of PluginResults.h. Among them:
    ///
    ///     kExporterFileInUse      an output is one of the plan's sources
    ///     kExporterFileNotFound   a source has gone
    ///     kExporterCodecError     CanExport is false, or the encoder failed
    ///     kExporterSDKError       a source cannot be read or is damaged; see errorText
    ZUL::Result result = ZUL::kResultOK;

    /// For the user, with kExporterSDKError.
    std::u16string errorText;

    /// In order; empty unless the export succeeded.
    std::vector<std::u16string> files;
};

/// Takes the share that is done, rising to 1, once for each frame or block of samples.
using ProgressCallback = std::function<void(float)>;

/// The closest format that the container's codecs take, for defaults that follow a source: H.264 needs even
/// sides and, when interlaced, a height divisible by four, and AAC knows only the usual sample rates.
FrameFormat NearestEncodable(Container inContainer, FrameFormat inFormat);
AudioFormat NearestEncodable(Container inContainer, AudioFormat inFormat);

/// True when the settings ask for at least one stream, over a range and in formats that the container takes.
/// Looks at no file.
bool CanExport(const ExportSettings& inSettings);

/// Renders and encodes, and returns when every file is closed. inProgress is called on this thread.
/// Outputs are written under temporary names and renamed at the very end, so that a failure or an abort
/// leaves existing files as they were.
ExportResult Export(const RenderPlan& inPlan, const ExportSettings& inSettings, ExportControl& ioControl,
                    const ProgressCallback& inProgress = {});

} // namespace Codec
