#pragma once

#include <host/codec/ExportControl.h>
#include <host/codec/Render.h>
#include <host/foundation/Result.h>

#include <memory>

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

    /// The files of a good export stay under their temporary names until ExportResult::unnamed names them,
    /// so that what belongs inside a file is there before the file has its name.
    bool namesFilesLater = false;
};

class Writer;

/// The files of a finished export, complete and closed under hidden temporary names in their folders. Each is
/// locked, so that no other job takes it for one that a killed process left. Those that Name has not named
/// are removed with this object. Not thread-safe.
class UnnamedFiles
{
public:
    explicit UnnamedFiles(std::unique_ptr<Writer> inWriter);
    ~UnnamedFiles();
    UnnamedFiles(const UnnamedFiles&) = delete;
    UnnamedFiles& operator=(const UnnamedFiles&) = delete;

    /// The names that the files take, in order.
    std::vector<std::u16string> GetPaths() const;

    /// Where the files are until then, in the same order. Writing into them in place keeps them locked.
    std::vector<std::u16string> GetTemporaryPaths() const;

    /// Gives each file its name, replacing what has it; a symbolic link there gives way. Answers kResultOK,
    /// or the exporter code of the first file that could not be named, and then the others that are left are
    /// removed. Once only.
    [[nodiscard]] ZUL::Result Name();

private:
    std::unique_ptr<Writer> mWriter;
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

    /// With ExportSettings::namesFilesLater, after a good export: the files, still to be named.
    std::shared_ptr<UnnamedFiles> unnamed;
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
/// Outputs are written under temporary names and renamed at the very end, or later through
/// ExportResult::unnamed, so that a failure or an abort leaves existing files as they were.
ExportResult Export(const RenderPlan& inPlan, const ExportSettings& inSettings, ExportControl& ioControl,
                    const ProgressCallback& inProgress = {});

} // namespace Codec
