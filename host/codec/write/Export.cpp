/*
 * Runs an export from checking the settings to naming the files. Export drops the streams that the
 * container cannot hold, refuses outputs that are also sources, and lets an ExportJob move
 * rendered frames into a Writer. The writer comes back with its files complete but unnamed, and
 * UnnamedFiles either names them at once or goes to the caller, who does so later. Failures on the
 * way become an ExportResult. An abort reaches the rendering through a stop source of the job's
 * own.
 */
#include <host/codec/Export.h>

#include "render/Bitmaps.h"
#include "write/Formats.h"
#include "write/RangeRenderer.h"
#include "write/RenderAhead.h"

#include <host/foundation/Files.h>
#include <host/foundation/Localizer.h>
#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <set>

namespace Codec {
namespace {

using Paths = std::vector<std::u16string>;

/// The device and the inode, which are the same for all the names and links of one file.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

// Comparing identities and not paths also catches a source that is reached by a link or another
// spelling. A file without a version, such as an output that does not exist yet, has no identity.
std::optional<FileIdentity> IdentityOf(const std::u16string& inPath)
{
    const std::optional<tzacore::filesupport::FileVersion> version =
        tzacore::filesupport::File(inPath).Version();
    return version ? std::optional(FileIdentity(version->device, version->inode)) : std::nullopt;
}

void AddPathsOf(const Source& inSource, Paths& ioPaths)
{
    if (const auto* const file = std::get_if<FileSource>(&inSource))
        ioPaths.push_back(file->path);
    if (const auto* const stills = std::get_if<StillSequenceSource>(&inSource))
        ioPaths.insert(ioPaths.end(), stills->paths.begin(), stills->paths.end());
}

// Video and audio may name the same file, which then appears twice. Sources that are neither files
// nor still sequences add nothing.
Paths SourcePathsOf(const RenderPlan& inPlan)
{
    Paths paths;
    if (inPlan.video)
        AddPathsOf(inPlan.video->source, paths);
    if (inPlan.audio)
        AddPathsOf(inPlan.audio->source, paths);
    return paths;
}

/// Looks at each file once, since there may be thousands on both sides.
void RefuseToReplaceSources(const RenderPlan& inPlan, const ExportSettings& inSettings,
                            const std::stop_token& inStop)
{
    // The set holds the sources, so each output costs one lookup: a sequence of 3,000 stills made
    // from 3,000 others takes 6,000 looks at the disk, not millions of comparisons.
    std::set<FileIdentity> sources;
    for (const std::u16string& path : SourcePathsOf(inPlan)) {
        if (const std::optional<FileIdentity> source = IdentityOf(path))
            sources.insert(*source);
    }
    for (std::int64_t i = 0; i < OutputCountOf(inSettings); ++i) {
        ThrowIfStopped(inStop);
        const std::optional<FileIdentity> output = IdentityOf(OutputPathOf(inSettings, i));
        if (output && sources.contains(*output))
            throw Failure{RQ::kExporterFileInUse};
    }
}

/// One export, from its first frame to the renaming of its files.
class ExportJob
{
public:
    ExportJob(const RenderPlan& inPlan, const ExportSettings& inSettings, ExportControl& ioControl)
        : mSettings(inSettings), mControl(ioControl),
          mPassOnAbort(ioControl.GetStopToken(), [this] { mStopRendering.request_stop(); }),
          mRenderer(inPlan, inSettings, mStopRendering.get_token()), mWriter(MakeWriter())
    {}

    /// The writer, with its files closed and not yet named.
    std::unique_ptr<Writer> Run(const ProgressCallback& inProgress)
    {
        WriteAllFrames(inProgress);
        mWriter->Finish();
        // This is the last point at which a pause holds the export or an abort ends it before the
        // files can get their names.
        WaitWhilePaused();
        return std::move(mWriter);
    }

private:
    std::unique_ptr<Writer> MakeWriter() const
    {
        Encoders encoders = mRenderer.MakeEncoders();
        if (FormatOf(mSettings.container).muxer)
            return MakeMovieWriter(mSettings, std::move(encoders), mControl.GetStopToken());
        // Containers without a muxer are those for stills. They take no audio, so settings that
        // passed CanExport have video here, and its encoder is there to be moved out.
        return MakeStillWriter(mSettings, std::move(*encoders.video), mControl.GetStopToken());
    }

    void WriteAllFrames(const ProgressCallback& inProgress)
    {
        const auto count = static_cast<double>(mRenderer.GetCount());
        // The stop source goes along so that rendering can be ended from this side too, when Write
        // or an abort throws and the loop is left early.
        RenderAhead frames([this] { return mRenderer.Next(); }, mStopRendering);
        // Counting starts at 1 because progress is reported after the write: the third of 200
        // frames gives 0.015, and the last gives 1. An empty frame ends the loop.
        for (double written = 1; const Frame frame = frames.Take(); ++written) {
            WaitWhilePaused();
            if (!IsSound(*frame))
                mControl.SetLatestFrame(
                    [frame, format = mSettings.video->frame] { return BitmapOf(*frame, format); });
            mWriter->Write(*frame);
            if (inProgress)
                inProgress(static_cast<float>(written / count));
        }
    }

    void WaitWhilePaused()
    {
        // The wait ends on an abort as well as on resuming, and the check after it tells the two
        // apart.
        mControl.WaitWhilePaused();
        ThrowIfStopped(mControl.GetStopToken());
    }

    const ExportSettings& mSettings;
    ExportControl& mControl;

    /// Rendering also stops when writing fails, which is no abort.
    std::stop_source mStopRendering;
    // Declared after mStopRendering, and so destroyed before it: the callback can never reach a
    // stop source that is gone.
    const std::stop_callback<std::function<void()>> mPassOnAbort;
    RangeRenderer mRenderer;
    std::unique_ptr<Writer> mWriter;
};

// A source that did not open counts as missing if any of the plan's files is gone from the disk.
// Otherwise failures to open or read are reported as unreadable, and all others, such as
// kImporterBadFile, as damaged.
ExportResult ResultOf(const SourceFailure& inFailure, const RenderPlan& inPlan)
{
    constexpr std::string_view kUnreadable =
        "$$$/Codec/SourceUnreadable=Error compiling movie.^n^nThe source file could not be read.";
    constexpr std::string_view kDamaged =
        "$$$/Codec/SourceDamaged=Error compiling movie.^n^nThe source file is damaged or incomplete.";

    const bool didNotOpen = inFailure.result == RQ::kImporterFileOpenFailed;
    if (didNotOpen && !std::ranges::all_of(SourcePathsOf(inPlan), ZUL::PathUtils::ExistsOnDisk))
        return {RQ::kExporterFileNotFound};
    const bool isUnreadable = didNotOpen || inFailure.result == RQ::kImporterFileReadFailed;
    return {RQ::kExporterSDKError,
            tzacore::config::Localizer::Get().GetString(isUnreadable ? kUnreadable : kDamaged)};
}

} // namespace

UnnamedFiles::UnnamedFiles(std::unique_ptr<Writer> inWriter) : mWriter(std::move(inWriter)) {}

UnnamedFiles::~UnnamedFiles() = default;

std::vector<std::u16string> UnnamedFiles::GetPaths() const
{
    return mWriter ? mWriter->GetPaths() : Paths();
}

std::vector<std::u16string> UnnamedFiles::GetTemporaryPaths() const
{
    return mWriter ? mWriter->GetTemporaryPaths() : Paths();
}

// Needs the writer to be there still. A failure lets go of it, after which both lists of paths are
// empty.
ZUL::Result UnnamedFiles::Name()
{
    try {
        mWriter->Commit();
        return ZUL::kResultOK;
    } catch (const Failure& failure) {
        mWriter.reset();
        return failure.result;
    }
}

ExportResult Export(const RenderPlan& inPlan, const ExportSettings& inSettings, ExportControl& ioControl,
                    const ProgressCallback& inProgress)
{
    CaptureLog();
    if (!CanExport(inSettings))
        return {RQ::kExporterCodecError};
    try {
        const ExportSettings settings = WithoutUnusedStreams(inSettings);
        RefuseToReplaceSources(inPlan, settings, ioControl.GetStopToken());
        // The job refers to these settings without copying them, and ends with this statement.
        // What lives on is the writer, held by the shared object.
        auto files = std::make_shared<UnnamedFiles>(ExportJob(inPlan, settings, ioControl).Run(inProgress));
        if (settings.namesFilesLater) {
            // Nothing has its final name yet. These are the paths that the files will have once
            // the caller has called Name.
            std::vector<std::u16string> paths = files->GetPaths();
            return {.files = std::move(paths), .unnamed = std::move(files)};
        }
        const ZUL::Result result = files->Name();
        return ZUL::Succeeded(result) ? ExportResult{.files = files->GetPaths()} : ExportResult{result};
    } catch (const SourceFailure& failure) {
        return ResultOf(failure, inPlan);
    } catch (const Failure& failure) {
        return {failure.result};
    } catch (const std::bad_alloc&) {
        return {RQ::kExporterOutOfMemory};
    } catch (const std::system_error&) {
        return {RQ::kExporterOutOfMemory}; // no thread to be had
    }
}

} // namespace Codec
