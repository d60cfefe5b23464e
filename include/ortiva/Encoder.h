#pragma once

#include <ortiva/CuePointEditor.h>
#include <ortiva/EncoderPreview.h>
#include <ortiva/EncoderTypes.h>
#include <ortiva/FilterParamIDs.h>
#include <ortiva/Preset.h>
#include <ortiva/StandardFilters.h>
#include <ortiva/XMPOptions.h>

#include <host/media/Exporter.h>

#include <memory>
#include <vector>

namespace Ortiva {

/// Encodes one source with one exporter module, one job at a time. IEncoderFactory makes it.
///
/// Threads. Call it on the UI thread. Listeners and the progress callback run on the exporter's thread, and
/// may there call TogglePause, IsPaused and AbortEncode, add or remove listeners, and release the encoder.
/// Every operation may be called while a job runs; the job keeps the picture, the sound and the range that it
/// started with. Only leave the post-encode parameters' values alone until it has completed.
///
/// Ownership. A running job does not keep its encoder alive: releasing the last handle aborts the export, and
/// no completion follows. Once the export has ended, the encoder lives until its outputs are finished.
///
/// Failure. An operation that needs something which the encoder lacks, such as a source, raises
/// ZUL::NullInterfaceException. One for which no failure is named here answers kResultOK.
class IEncoder : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"9B80AFE4-AA0D-422D-AA20-9C27E9054BD5"};

    /// The parameters themselves: after changing one, call ParamChanged. Ask again after StartEncode,
    /// ApplyPreset, SetExportParamContainer and ReadNativeProfile, which put new containers in their place.
    virtual Result GetExportParamContainer(SV::ParamContainerRef& outContainer) = 0;
    virtual Result GetPostProcParamContainer(SV::ParamContainerRef& outContainer) = 0;
    virtual Result GetFilterParamContainer(SV::ParamContainerRef& outContainer) = 0;

    /// Ask again after changing a setting, which may replace a preview. There is no output preview while the
    /// output has no picture.
    virtual Result GetSourcePreview(InterfaceRef<IEncoderPreview>& outPreview) const = 0;
    virtual Result GetOutputPreview(InterfaceRef<IEncoderPreview>& outPreview) const = 0;

    /// Edits the cue points of the source sequence.
    virtual Result GetCuePointEditor(InterfaceRef<ICuePointEditor>& outEditor) const = 0;
    virtual Result GetStandardFilters(InterfaceRef<IStandardFilters>& outFilters) = 0;

    /// At first each is on if the module can write it; otherwise it cannot be switched on.
    /// With inNotify a change is passed on as by ParamChanged.
    virtual Result SetExportAudio(bool inOn, bool inNotify) = 0;
    virtual Result SetExportVideo(bool inOn, bool inNotify) = 0;

    /// Whether the module writes files with that extension, given without a dot.
    virtual bool InvokeModuleOperation14(std::u16string_view inExtension) const = 0;

    virtual bool CanExportAudio() const = 0;
    virtual bool CanExportVideo() const = 0;

    /// Whether the first ".mp4" or ".3gp" output of a good encode goes to the device-preview application.
    virtual Result SetDoEmulation(bool inOn) = 0;

    virtual bool GetExportAudio() const = 0;
    virtual bool GetExportVideo() const = 0;
    virtual bool GetDoEmulation() const = 0;

    /// The extension, without a dot, that suits the output.
    virtual std::u16string InvokeExporterOperation30() const = 0;

    /// The files of the last job, and after them the name of the XMP sidecar where one is asked for, unless
    /// the job could not write it. While the exporter cannot tell yet, the path given to StartEncode stands
    /// for its files, and before the first start the exporter's output path: so a caller can learn, before
    /// it starts a job, every file that the job is to write.
    virtual Result GetOutputFiles(std::vector<std::u16string>& outFiles) const = 0;

    /// The exporter takes its values from inContainer.
    virtual Result SetExportParamContainer(SV::ParamContainerRef inContainer) = 0;

    /// The exporter's module.
    virtual void GetExporterObject33(InterfaceRef<RQ::IExporterModule>& outModule) const = 0;

    /// Starts exporting [inStart, inEnd) to inPath and returns at once. kTime_Invalid stands for the source's
    /// start or end, and so does an inEnd of zero. The range is clipped to the source, and an export with
    /// video starts where the source frame that inStart lies in does, so that its sound, markers and timecode
    /// start with its first picture. An export without video switches crop and blur off.
    ///
    /// After kResultOK the listeners get ZUL::OperationCompleteMessage on the UI thread exactly once, also
    /// after an abort; they may start the next job from there. After a failure they get none:
    /// - kResultNothingToExport: the range leaves nothing of the source.
    /// - kResultExporterNotStarted: the exporter refused, or the crop leaves no pixel. Also, with nothing
    ///   changed, while the last job's completion has not been delivered.
    ///
    /// A source packet that does not parse costs the output its XMP, which is logged, but not the encode.
    virtual Result StartEncode(const std::u16string& inPath, TickTime inStart, TickTime inEnd) = 0;

    /// These return at once. An abort ends the job as kResultCancelled with the earlier files as they were,
    /// also once its export has ended, until its files begin to take their names; from then on it comes too
    /// late, and the job ends whole. A pause that comes as the export ends changes nothing.
    virtual Result TogglePause() = 0;
    virtual bool IsPaused() const = 0;
    virtual Result AbortEncode() = 0;

    /// How the last job ended (kResultCancelled after an abort), or why it did not start: the exporter's own
    /// reason where it has one. kResultOK while a job runs.
    virtual Result GetEncodeResult() const = 0;

    /// Besides the completion, a listener hears ZUL::UpdateOperationProgressMessage,
    /// ZUL::UpdateOperationDescriptionMessage and Ortiva's OperationProgressMessage.
    /// It is not owned: remove it before destroying it, even when the encoder is released next.
    /// RemoveListener waits until no other thread is inside the listener.
    virtual void AddListener(ZUL::Listener* inListener) = 0;
    virtual void RemoveListener(ZUL::Listener* inListener) = 0;

    /// Has the exporter load a native profile, and answers its result.
    /// kResultNotANativePreset for a file whose extension is not that of one.
    virtual Result ReadNativeProfile(const std::u16string& inPath, PresetFileInfo& outInfo) = 0;

    /// Takes over the preset's settings. From then on the preset holds this encoder's own parameter
    /// containers and so follows their changes: apply a Clone to keep it as it is.
    /// kResultPresetOfAnotherModule changes nothing. An empty handle violates the input contract.
    virtual Result ApplyPreset(InterfaceRef<IPreset> inPreset) = 0;

    /// A new preset without a name. It too holds this encoder's own parameter containers.
    virtual Result CreatePresetFromSettings(InterfaceRef<IPreset>& outPreset) = 0;

    /// Tells the owner of the multigroup that a value was changed, and refreshes the output preview.
    /// outChanged says whether parameters were corrected in turn; GetChangedParams lists them.
    virtual void ParamChanged(std::u16string_view inMultiGroupID, std::u16string_view inParamID,
                              bool& outChanged) = 0;

    /// False when the exporter would refuse its settings whatever the path and range, and while a job runs.
    virtual bool ValidateOutputSettings() = 0;

    /// Answers the result of the multigroup's owner.
    virtual Result NotifyButton(std::u16string_view inMultiGroupID, std::u16string_view inParamID) = 0;
    virtual SV::ParamList GetChangedParams(std::u16string_view inMultiGroupID) const = 0;

    virtual void EmptyOperation() = 0;
    virtual bool AlwaysFalse() const = 0;

    /// The last range that was given to the exporter: clipped, with its open ends filled in and its start on
    /// a frame, as StartEncode says.
    virtual void GetEncodeRange(TickTime& outStart, TickTime& outEnd) const = 0;

    /// The name shown while settings are chosen. Nothing is written there.
    virtual void SetExporterOutputPath(const std::u16string& inPath) = 0;

    virtual std::uint32_t CountNativeProfileExtensions() const = 0;
    virtual Result GetNativeProfileExtension(std::uint32_t inIndex, std::u16string& outExtension) const = 0;

    /// The packet from which the outputs' XMP is made. After a job that wrote XMP, GetSourceXMP answers it
    /// trimmed to that job's range; the next job starts from the whole packet again.
    virtual Result GetSourceXMP(BinaryData& outPacket) const = 0;
    virtual Result SetSourceXMP(const BinaryData& inPacket) = 0;

    /// XMP files that name the properties to keep, in the packet itself and in its pantry.
    virtual Result SetTopLevelThinningTemplatePath(const std::u16string& inPath) = 0;
    virtual Result SetPantryThinningTemplatePath(const std::u16string& inPath) = 0;

    /// At first GetDefaultXMPExportOptions.
    virtual XMPExportOptions GetXMPExportOptions() const = 0;
    virtual void SetXMPExportOptions(XMPExportOptions inOptions) = 0;

    /// Whether the markers of the packet's pantry stay off the output sequence, as they do at first.
    virtual Result SetDropPantryMarkers(bool inDrop) = 0;

    /// The timecode at the source's start; the output's is later by the start of the range. Until they are
    /// set, the start timecode of the source's packet counts, and whether that counts in drop frame, as
    /// GetStartTimeCode finds it; with none, zero and non-drop frame.
    virtual Result SetStartTimecode(TickTime inTime) = 0;
    virtual void SetDropFrame(bool inDropFrame) = 0;
    virtual TimeDisplay GetTimeDisplay() const = 0;

    /// Texts for the user; that of a stream which the output lacks is empty.
    virtual Result GetExportSummary(std::u16string& outVideo, std::u16string& outAudio,
                                    std::u16string& outBitrate) const = 0;

    /// What the exporter would write with the current settings; its failure is passed on.
    virtual Result QueryOutputSettings(std::uint32_t inMultiGroupIndex,
                                       RQ::OutputSettings& ioSettings) const = 0;

    /// Which of the exporter's multigroups the output preview follows. One beyond the list has no picture.
    virtual Result SetMultiGroupIndex(std::uint32_t inIndex) = 0;

    /// Marks the output as a preview for an editor: it gets neither post-encode work nor a device preview.
    virtual void SetPreviewRender(bool inPreviewRender) = 0;

    virtual void SetUsePreviews(bool inUse) = 0;
    virtual bool GetUsePreviews() const = 0;
    virtual void SetUseMaximumRenderQuality(bool inUse) = 0;
    virtual bool GetUseMaximumRenderQuality() const = 0;
    virtual void SetUseFrameBlending(bool inUse) = 0;
    virtual bool GetUseFrameBlending() const = 0;

    /// The filters then act on this media as it was imported, in place of the source sequence.
    virtual void SetSourceMediaInfo(SourceMedia inMedia) = 0;

    /// Whether a still exporter is set to write a numbered file for each frame.
    virtual bool IsStillSequence() const = 0;

    virtual void SetPostEncodeTask(std::shared_ptr<IPostEncodeTask> inTask) = 0;

    /// Records the last job and its result with the host's event service. Needs an applied preset.
    virtual void ReportEncodeJob(std::u16string_view inClientName, std::u16string_view inInputFileType) = 0;

    /// Receives the progress, from 0 to 1, in place of the listeners.
    virtual void SetProgressCallback(std::function<void(float)> inCallback) = 0;

    /// Kept for as long as the encoder lives, and never called.
    virtual void SetSecondaryCallback(std::function<void()> inCallback) = 0;

    /// After a good job: the files that it was to write and did not, which GetOutputFiles leaves out. That is
    /// the XMP sidecar when it could not be written, or when what has its name may not be replaced; the
    /// application's log then says that XMP could not be written. An earlier sidecar of that name is gone
    /// unless it is write-protected or is no sidecar. Empty while a job runs.
    virtual Result GetUnwrittenFiles(std::vector<std::u16string>& outFiles) const = 0;

    /// After a job: how its hand-off to the device-preview application went. kNone while a job runs.
    virtual DevicePreviewResult GetDevicePreviewResult() const = 0;
};

} // namespace Ortiva
