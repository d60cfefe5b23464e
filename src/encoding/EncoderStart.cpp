#include "Encoder.h"

#include "EncoderPreview.h"
#include "ExporterInstance.h"
#include "Trace.h"

#include <ortiva/Descriptions.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/project/ProjectSettings.h>

#include <algorithm>

namespace Ortiva {
namespace {

/// Exporters need a project's settings, but take the output's format from their parameters.
InterfaceRef<CV::IProjectSettings> CreateProjectSettings()
{
    const auto project = ZUL::RequireInstance<CV::IProjectSettings>(CV::kProjectSettingsClassID);

    const auto audio = ZUL::RequireInstance<CV::IAudioSettings>(CV::kAudioSettingsClassID);
    audio->SetFrameRate(tzamediatypes::kFrameRate_Audio48000);
    audio->Operation7(AudioChannelType::kStereo);
    ZUL::Require<CV::IProjectAudioSettings>(project)->SetAudioSettings(audio);

    const auto video = project->GetVideoSettings();
    video->SetFrameRate(tzamediatypes::kFrameRate_VideoNTSC);
    video->SetFrameRect(kDVFrame);
    project->SetVideoSettings(video);
    return project;
}

bool StartsWithoutValidation(const RQ::IExporterModule& inModule)
{
    return inModule.GetClassID() == RQ::kExporterClassKOV &&
           (inModule.GetFileType() == ZUL::FourCC("VGLQ") || inModule.GetFileType() == ZUL::FourCC("VGLW"));
}

} // namespace

Result Encoder::StartEncode(const std::u16string& inPath, TickTime inStart, TickTime inEnd)
{
    if (mJobInFlight)
        return kResultExporterNotStarted;
    BeginAttempt(inPath);
    if (!mStreams.video)
        SwitchFiltersOff();
    if (CropLeavesNoPixel())
        return kResultExporterNotStarted;
    mStartedSource = ParseSourcePacket(mSourceXMP.Get());

    auto output = BuildOutputSequence();
    const TimeRange range = ResolveRange(inStart, inEnd, *output);
    output = CarryMarkers(output);
    if (IsDumpProjectEnabled())
        mScratchProject.DumpProjectFile(*mSource, *output);

    ReplaceExporter(output);
    if (HasNothingToExport(range, output->GetEndTime()))
        return mEncodeResult = kResultNothingToExport;
    if (mOutputPreview)
        mOutputPreview->SetSequence(output, mExporter);
    SetUpExport(range);
    return StartJob();
}

void Encoder::GetEncodeRange(TickTime& outStart, TickTime& outEnd) const
{
    outStart = mRange.start;
    outEnd = mRange.end;
}

/// Until the exporter runs, the attempt counts as failed, also when an exception ends it.
void Encoder::BeginAttempt(const std::u16string& inPath)
{
    if (!mSource)
        throw ZUL::NullInterfaceException();
    mOutputPath = inPath;
    mEncodeResult = kResultExporterNotStarted;
}

void Encoder::SwitchFiltersOff()
{
    SetCropEnabled(false);
    SetBlur({.enabled = false});
}

bool Encoder::CropLeavesNoPixel() const
{
    return GetCropEnabled() && !HasPixels(CroppedFrame(mSource->GetVideoFrameRect(), GetCropRect()));
}

InterfaceRef<CV::ISequence> Encoder::BuildOutputSequence()
{
    const OutputFormat format = QueryLargestOutputFormat(*mExporter, mStreams, *mSource);
    const bool hasPicture =
        mStreams.video && HasPixels(format.video.frameRect) && !format.video.frameRate.IsZero();
    return hasPicture ? BuildFilteredSequence(mSource, mSourceMedia, format) : mSource;
}

/// The range is clipped to the source. The output's first picture is the source frame that the start lies in,
/// so the start moves back to that frame's: sound, markers and timecode then begin where the picture does.
Encoder::TimeRange Encoder::ResolveRange(TickTime inStart, TickTime inEnd,
                                         const CV::ISequence& inOutput) const
{
    const TickTime sourceEnd = inOutput.GetEndTime();
    const TickTime start = std::max(inStart, kTime_Zero);
    const TickTime end = inEnd.IsValid() && inEnd != kTime_Zero ? std::min(inEnd, sourceEnd) : sourceEnd;
    return {.start = StartOfPictureAt(start), .end = end};
}

TickTime Encoder::StartOfPictureAt(TickTime inTime) const
{
    const FrameRate rate = mSource->GetVideoFrameRate();
    if (!mStreams.video || !SequenceHasVideo(mSource) || rate.IsZero())
        return inTime;
    return TickTime::FrameToTime(inTime.ToFrame64(rate), rate);
}

/// An exporter is tied to the sequence that it was made for.
void Encoder::ReplaceExporter(const InterfaceRef<CV::ISequence>& inOutput)
{
    const SV::ParamContainerRef values = mExporter->GetParamContainer();
    AdoptExporter(CreateExporterInstance(inOutput, *mModule));
    if (mExporterOutputPath.empty())
        mExporterOutputPath = mOutputPath;
    PassSwitchesToExporter();
    mExporter->SetParamContainer(values);
}

/// A single still needs no more than the start of the range, as long as that lies within the source.
bool Encoder::HasNothingToExport(TimeRange inRange, TickTime inSourceEnd) const
{
    if (!mModule->IsStillExporter() || IsStillSequence())
        return inRange.end <= inRange.start;
    return inRange.start >= inSourceEnd;
}

void Encoder::SetUpExport(TimeRange inRange)
{
    mRange = inRange;
    Trace("Quarzel Exporter with output sequence is created.");
    mExporter->Setup(mOutputPath, inRange.start, inRange.end, CreateProjectSettings());
    mExporter->SetExportVideoAudio(mStreams);
    // The completion names the files once their XMP is in.
    mExporter->SetNamesFilesLater(true);
    PrepareMetadata();
    if (mProgressCallback.Get()) {
        mExporter->SetProgressCallback([weakSelf = GetWeakReference()](float inProgress) {
            if (const auto self = weakSelf.Lock<Encoder>())
                self->OnExporterProgress(inProgress);
        });
    }
}

/// The export may be over before the exporter's start returns, so the job is marked as running first.
Result Encoder::StartJob()
{
    mEncodeResult = kResultOK;
    mUnwrittenSidecar.Set({});
    mDevicePreviewResult = DevicePreviewResult::kNone;
    mJobState = JobState::kRunning;
    mJobInFlight = true;
    try {
        if (StartExporter()) {
            Trace("Quarzel Exporter has been started.");
            return kResultOK;
        }
    } catch (...) {
        NoteFailedStart();
        throw;
    }
    NoteFailedStart();
    return kResultExporterNotStarted;
}

bool Encoder::StartExporter()
{
    return (StartsWithoutValidation(*mModule) || mExporter->ValidateOutputSettings()) &&
           mExporter->StartExport();
}

void Encoder::NoteFailedStart()
{
    Trace("Quarzel Exporter start failed.");
    NoteFailure(kResultExporterNotStarted);
    mJobInFlight = false;
}

} // namespace Ortiva
