/*
 * Carries an export from the settings to its named files. StartExport has MakeOrder check the
 * settings and flatten the tracks into plain records, then puts them in an ExportJob that
 * ExportThreads runs. Later calls find that job through GetJob, which copies the pointer under
 * mLock, so that the lock is not held while a job waits or works. An order that is turned down
 * leaves its reason in mRefusal, which GetExportResult puts before the outcome of a job.
 */
#include "export/Exporter.h"

#include "export/DefaultParams.h"
#include "export/ExportThreads.h"
#include "export/Refusal.h"
#include "render/BitmapFrames.h"
#include "render/Flatten.h"

#include <host/foundation/Files.h>

namespace RQ {

using tzamediatypes::TickTime;
using ZUL::kResultOK;
using ZUL::Result;

namespace {

/// The checks that need no look at a file; the export itself finds out about those.
Result CheckSettings(const Codec::ExportSettings& inSettings, TickTime inSourceEnd)
{
    if (!inSettings.video && !inSettings.audio) {
        return Refuse("$$$/Dellquist/NoStreams=There is nothing to export: the source has no video or audio "
                      "that is switched on and that this format can hold.");
    }
    if (inSettings.start < tzamediatypes::kTime_Zero || inSettings.start >= inSourceEnd)
        return Refuse("$$$/Dellquist/StartOutside=The range to export starts outside the source.");
    // The end has been cut to the source's by now, and only kTIFF may have a range without length.
    if (inSettings.end <= inSettings.start && inSettings.container != Codec::Container::kTIFF)
        return Refuse("$$$/Dellquist/EmptyRange=The range to export is empty.");
    return Codec::CanExport(inSettings) ? kResultOK : kExporterCodecError;
}

} // namespace

Exporter::Exporter(const ModuleInfo& inModule, ZUL::InterfaceRef<CV::IVideoTrackGroup> inVideo,
                   ZUL::InterfaceRef<CV::IAudioTrackGroup> inAudio)
    : mModule(inModule), mVideo(std::move(inVideo)), mAudio(std::move(inAudio)),
      mSource(ReadSourceTraits(mVideo, mAudio)), mParams(MakeDefaultParams(mModule, mSource))
{}

Exporter::~Exporter()
{
    if (const auto job = GetRunningJob()) {
        job->GetControl().Abort();
        // Wait returns at once when the exporter goes on the export's own thread, which would
        // otherwise wait for itself.
        job->Wait();
    }
    // Not later, with the export thread's last hold on the job.
    if (const auto job = GetJob())
        job->DropUnnamedFiles();
    ZUL::StationRegistry::DisposeStation(mStation);
}

Codec::ExportSettings Exporter::MakeExportSettings(const SourceTraits& inSource, TickTime inStart,
                                                   TickTime inEnd) const
{
    Codec::ExportSettings settings = GetOutputFormat(inSource, mStreams);
    settings.path = tzacore::filesupport::File(mPath).FullPath();
    settings.start = inStart;
    // kTime_Max thus means up to the end of the source: with a source of 10 seconds, an end of 12
    // becomes 10.
    settings.end = std::min(inEnd, inSource.end);
    settings.timecode = mTimecode;
    settings.reservedMetadataBytes = mReservedMetadataBytes;
    settings.namesFilesLater = mNamesFilesLater;
    if (settings.video && mUseMaximumRenderQuality)
        settings.video->scaleMethod = Codec::ScaleMethod::kLanczos;
    return settings;
}

Result Exporter::MakeOrder(TickTime inStart, TickTime inEnd, ExportOrder& outOrder) const
{
    // Read again, as the tracks may have changed since mSource was taken.
    const SourceTraits source = ReadSourceTraits(mVideo, mAudio);
    const Codec::ExportSettings settings = MakeExportSettings(source, inStart, inEnd);
    if (const Result result = CheckSettings(settings, source.end); ZUL::Failed(result))
        return result;

    auto plan = Flatten(settings.video ? mVideo : nullptr, settings.audio ? mAudio : nullptr);
    if (!plan) {
        return Refuse("$$$/Dellquist/CannotRender=The sequence cannot be rendered: it has more than one clip "
                      "of a kind, or an effect or effect setting that is not supported.");
    }
    outOrder = {std::move(*plan), settings, mStation, mOnProgress};
    return kResultOK;
}

bool Exporter::ValidateOutputSettings()
{
    if (GetRunningJob())
        return false;
    ExportOrder order;
    const Result refusal = MakeOrder(tzamediatypes::kTime_Zero, tzamediatypes::kTime_Max, order);
    // Keeps the last job, so its files can still be listed and named, but a refusal now hides its
    // result in GetExportResult.
    SetJob(GetJob(), refusal);
    return ZUL::Succeeded(refusal);
}

bool Exporter::StartExport()
{
    if (GetRunningJob())
        return false;
    ExportOrder order;
    // Without a path there is nothing to open, so the tracks are not even read.
    const Result refusal = mPath.empty() ? kExporterCannotOpen : MakeOrder(mStart, mEnd, order);
    if (ZUL::Failed(refusal)) {
        SetJob(nullptr, refusal);
        return false;
    }

    // The job is in place first, since its completion may be heard before Start returns.
    const auto job = std::make_shared<ExportJob>(std::move(order));
    SetJob(job, kResultOK);
    if (ExportThreads::Get().Start(job))
        return true;
    SetJob(nullptr, kExporterOutOfMemory);
    return false;
}

Result Exporter::WaitForExport()
{
    if (const auto job = GetJob())
        job->Wait();
    return GetExportResult();
}

void Exporter::AbortExport()
{
    // An ended job counts too, because its unnamed files can still be cancelled.
    if (const auto job = GetJob())
        job->Abort();
}

void Exporter::SetPaused(bool inPaused)
{
    if (const auto job = GetRunningJob())
        job->GetControl().SetPaused(inPaused);
}

bool Exporter::IsPaused() const
{
    const auto job = GetRunningJob();
    return job && job->GetControl().IsPaused();
}

ZUL::InterfaceRef<SV::IVideoFrame> Exporter::GetCurrentFrame() const
{
    const auto job = GetRunningJob();
    return job ? TY::FrameFromBitmap(job->GetControl().GetLatestFrame()) : nullptr;
}

Result Exporter::GetExportResult() const
{
    // Taken before the lock, because GetJob locks mLock as well and a std::mutex cannot be locked
    // twice by one thread. While the job runs there is no outcome, and the answer is mRefusal,
    // which StartExport has set to kResultOK.
    const auto outcome = GetOutcome();
    const std::lock_guard lock(mLock);
    return outcome && ZUL::Succeeded(mRefusal) ? outcome->result : mRefusal;
}

Result Exporter::GetOutputFiles(std::vector<std::u16string>& outFiles) const
{
    const auto outcome = GetOutcome();
    outFiles = outcome ? outcome->files : std::vector<std::u16string>();
    // A failed or cancelled export counts as an outcome as well, so kResultOK here does not mean
    // that it succeeded.
    return outcome ? kResultOK : ZUL::kResultNothingCreated;
}

Result Exporter::GetUnnamedOutputFiles(std::vector<std::u16string>& outFiles) const
{
    const auto outcome = GetOutcome();
    outFiles =
        outcome && outcome->unnamed ? outcome->unnamed->GetTemporaryPaths() : std::vector<std::u16string>();
    return kResultOK;
}

Result Exporter::NameOutputFiles()
{
    const auto job = GetJob();
    return job ? job->NameFiles() : kResultOK;
}

void Exporter::SetJob(std::shared_ptr<ExportJob> inJob, Result inRefusal)
{
    const std::lock_guard lock(mLock);
    // The old job leaves in the parameter, which outlives the lock, so that its destructor does
    // not run under mLock.
    mJob.swap(inJob);
    mRefusal = inRefusal;
}

std::shared_ptr<ExportJob> Exporter::GetJob() const
{
    const std::lock_guard lock(mLock);
    return mJob;
}

std::shared_ptr<ExportJob> Exporter::GetRunningJob() const
{
    const auto job = GetJob();
    // The job may end right after this check, so callers must cope with one that has just ended.
    return job && job->IsRunning() ? job : nullptr;
}

std::optional<Codec::ExportResult> Exporter::GetOutcome() const
{
    const auto job = GetJob();
    return job ? job->GetOutcome() : std::nullopt;
}

} // namespace RQ
