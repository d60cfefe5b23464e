/*
 * Declares the encoder that takes one job at a time through a host exporter, from its settings to
 * the finished files and their XMP. Setters and presets fill members that belong to the UI thread.
 * StartEncode fixes the output path, the range and the XMP job in members of their own, and
 * messages from the exporter then arrive in ReceiveMessage on its thread. The end of the export
 * leads through the completion steps to a message for the listeners, and mJobInFlight spans all of
 * this.
 */
#pragma once

#include "FiltersParams.h"
#include "Guarded.h"
#include "ScratchProject.h"
#include "SourcePacket.h"
#include "StandardFilters.h"
#include "StartTimecode.h"
#include "XMPWriter.h"

#include <ortiva/Encoder.h>

#include <host/foundation/WeakReference.h>
#include <host/media/PostProcessor.h>

#include <atomic>
#include <optional>

namespace Ortiva {

class EncoderPreview;
class Preset;

/// The encoder, spread over files by concern; <ortiva/Encoder.h> has the contracts of its operations.
///
/// The exporter's thread runs ReceiveMessage and all that follows from it. It never touches the project
/// model, the filters or the previews, and it reads only two kinds of members: those that stay as they are
/// while a job is in flight, and those that are atomic or Guarded.
class Encoder final : public ZUL::WeakComponent<Encoder, IEncoder, StandardFilters>, private ZUL::Listener
{
public:
    static constexpr Guid kIID{"B7D2406F-91C8-4E5A-A3B6-0F68C5E172D9"};

    // Encoder.cpp: making an encoder, and what it passes on to its parts. The factory calls
    // SetVideoPreviewCompileSettings and then one of the two Initialize operations.
    Encoder();
    ~Encoder() override;

    // Just stores the handle, so it has no effect on anything built before; this is why it
    // precedes initialization.
    void SetVideoPreviewCompileSettings(InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings);
    // Leaves the encoder without a source sequence and without filter parameters;
    // InitializeForSequence sets both before it calls this.
    Result InitializeWithExporter(InterfaceRef<RQ::IExporter> inExporter,
                                  InterfaceRef<RQ::IExporterModule> inModule, std::uint32_t inCreationFlags);
    Result InitializeForSequence(InterfaceRef<CV::ISequence> inSequence,
                                 InterfaceRef<RQ::IExporterModule> inModule,
                                 InterfaceRef<RQ::IExporter> inExporter, const std::u16string& inOutputPath,
                                 std::uint32_t inCreationFlags);

    Result GetCuePointEditor(InterfaceRef<ICuePointEditor>& outEditor) const override;
    // The filters are no separate object: the answer is a handle to the encoder itself, and it
    // counts as a reference to it.
    Result GetStandardFilters(InterfaceRef<IStandardFilters>& outFilters) override;
    // Needs a module, unlike CanExportAudio and CanExportVideo, which answer true without one.
    bool InvokeModuleOperation14(std::u16string_view inExtension) const override;
    std::u16string InvokeExporterOperation30() const override;
    void GetExporterObject33(InterfaceRef<RQ::IExporterModule>& outModule) const override;
    void ReportEncodeJob(std::u16string_view inClientName, std::u16string_view inInputFileType) override;
    void EmptyOperation() override {}
    bool AlwaysFalse() const override { return false; }

    // EncoderSettings.cpp: the switches of a job.
    bool CanExportAudio() const override { return !mModule || mModule->CanExportAudio(); }
    // Without a module nothing is ruled out. An encoder initialized that way therefore begins with
    // both streams on.
    bool CanExportVideo() const override { return !mModule || mModule->CanExportVideo(); }
    Result SetExportAudio(bool inOn, bool inNotify) override;
    Result SetExportVideo(bool inOn, bool inNotify) override;
    bool GetExportAudio() const override { return mStreams.audio; }
    bool GetExportVideo() const override { return mStreams.video; }
    Result SetDoEmulation(bool inOn) override;
    bool GetDoEmulation() const override { return mDoEmulation; }
    void SetExporterOutputPath(const std::u16string& inPath) override;
    void SetPreviewRender(bool inPreviewRender) override;
    void SetUsePreviews(bool inUse) override;
    bool GetUsePreviews() const override { return mUsePreviews; }
    void SetUseMaximumRenderQuality(bool inUse) override;
    bool GetUseMaximumRenderQuality() const override { return mUseMaximumRenderQuality; }
    // The encoder has no member for frame blending; this pair passes through to SetFrameBlending
    // and GetFrameBlending.
    void SetUseFrameBlending(bool inUse) override { SetFrameBlending(inUse); }
    bool GetUseFrameBlending() const override { return GetFrameBlending(); }
    void SetSourceMediaInfo(SourceMedia inMedia) override { mSourceMedia = std::move(inMedia); }

    // EncoderParams.cpp: the parameters of the exporter, the filters and the post-encode processor.
    Result GetExportParamContainer(SV::ParamContainerRef& outContainer) override;
    Result GetPostProcParamContainer(SV::ParamContainerRef& outContainer) override;
    Result GetFilterParamContainer(SV::ParamContainerRef& outContainer) override;
    Result SetExportParamContainer(SV::ParamContainerRef inContainer) override;
    void ParamChanged(std::u16string_view inMultiGroupID, std::u16string_view inParamID,
                      bool& outChanged) override;
    Result NotifyButton(std::u16string_view inMultiGroupID, std::u16string_view inParamID) override;
    SV::ParamList GetChangedParams(std::u16string_view inMultiGroupID) const override;
    Result SetMultiGroupIndex(std::uint32_t inIndex) override;
    bool ValidateOutputSettings() override;
    Result QueryOutputSettings(std::uint32_t inMultiGroupIndex,
                               RQ::OutputSettings& ioSettings) const override;
    Result GetExportSummary(std::u16string& outVideo, std::u16string& outAudio,
                            std::u16string& outBitrate) const override;
    bool IsStillSequence() const override;

    // EncoderPresets.cpp: presets and native profiles.
    Result ApplyPreset(InterfaceRef<IPreset> inPreset) override;
    Result CreatePresetFromSettings(InterfaceRef<IPreset>& outPreset) override;
    Result ReadNativeProfile(const std::u16string& inPath, PresetFileInfo& outInfo) override;
    std::uint32_t CountNativeProfileExtensions() const override;
    Result GetNativeProfileExtension(std::uint32_t inIndex, std::u16string& outExtension) const override;

    // EncoderPicture.cpp: the crop, and the previews that follow the settings.
    Result GetSourcePreview(InterfaceRef<IEncoderPreview>& outPreview) const override;
    Result GetOutputPreview(InterfaceRef<IEncoderPreview>& outPreview) const override;
    void SetCropEnabled(bool inEnabled) override;
    void SetCropType(CropType inType) override;
    void SetCropRect(const ParamRect& inAmounts) override;

    // EncoderMetadata.cpp: XMP, markers and timecode.
    Result GetSourceXMP(BinaryData& outPacket) const override;
    Result SetSourceXMP(const BinaryData& inPacket) override;
    Result SetTopLevelThinningTemplatePath(const std::u16string& inPath) override;
    Result SetPantryThinningTemplatePath(const std::u16string& inPath) override;
    XMPExportOptions GetXMPExportOptions() const override { return mXMPOptions; }
    // Replaces the whole word, so a caller that wants to change one option must first read the
    // others and combine them.
    void SetXMPExportOptions(XMPExportOptions inOptions) override { mXMPOptions = inOptions; }
    Result SetDropPantryMarkers(bool inDrop) override;
    Result SetStartTimecode(TickTime inTime) override;
    // Once called, the source's own choice no longer counts, and passing false does not bring it
    // back: false is a setting too.
    void SetDropFrame(bool inDropFrame) override { mDropFrame = inDropFrame; }
    TimeDisplay GetTimeDisplay() const override;

    // EncoderStart.cpp
    Result StartEncode(const std::u16string& inPath, TickTime inStart, TickTime inEnd) override;
    void GetEncodeRange(TickTime& outStart, TickTime& outEnd) const override;

    // EncoderProgress.cpp: a job while it runs.
    void AddListener(ZUL::Listener* inListener) override;
    void RemoveListener(ZUL::Listener* inListener) override;
    void SetProgressCallback(std::function<void(float)> inCallback) override;
    // Kept in a plain member for the UI thread, unlike the progress callback, which is guarded
    // because the exporter's thread shares it.
    void SetSecondaryCallback(std::function<void()> inCallback) override;
    Result TogglePause() override;
    // Asks the exporter and not mJobState, so it needs an exporter to be there.
    bool IsPaused() const override { return mExporter->IsPaused(); }
    Result AbortEncode() override;

    // EncoderCompletion.cpp: from the end of the export to the completion message.
    void SetPostEncodeTask(std::shared_ptr<IPostEncodeTask> inTask) override;
    Result GetOutputFiles(std::vector<std::u16string>& outFiles) const override;
    Result GetUnwrittenFiles(std::vector<std::u16string>& outFiles) const override;
    // This and the result below are single atomic reads and may be asked from either thread, also
    // during a job.
    DevicePreviewResult GetDevicePreviewResult() const override { return mDevicePreviewResult; }
    Result GetEncodeResult() const override { return mEncodeResult; }

private:
    // Nested, so that it may use the encoder's private members. It travels in a shared pointer,
    // which lets a step that is still pending keep it alive.
    class Completion;

    // Says how a job stands, apart from whether one is in flight: mJobInFlight stays true until
    // the UI thread has heard of the completion, so neither can be derived from the other.
    enum class JobState : std::uint32_t
    {
        kIdle,
        kAborted,
        kPaused,
        kRunning,
    };

    // Times on the source's or output's timeline, passed as a pair so that the two ends cannot
    // come from different calculations.
    struct TimeRange
    {
        TickTime start;
        TickTime end;
    };

    // Encoder.cpp
    void AdoptModule(InterfaceRef<RQ::IExporterModule> inModule, std::uint32_t inCreationFlags);
    // May be called again for another exporter: it moves the subscription from the old station to
    // the new one. The handle must not be empty.
    void AdoptExporter(InterfaceRef<RQ::IExporter> inExporter);
    // Does nothing before the first exporter is adopted. It leaves mExporter in place, so the
    // destructor can still abort the export afterwards.
    void StopListeningToExporter();
    // Passes mStreams on to the exporter, so AdoptModule must have run, and the exporter must have
    // been adopted.
    void SetUpExporterWithDefaults(const std::u16string& inOutputPath);

    // EncoderSettings.cpp
    void NotifyStreamsChanged();
    void PassSwitchesToExporter();

    // EncoderParams.cpp
    std::optional<RQ::OutputSettings> FirstOutputSettings() const;
    void AppendFieldOrder(std::u16string& ioSummary) const;

    // EncoderPresets.cpp
    bool IsForThisModule(const IPreset& inPreset) const;
    void TakeSwitchesFrom(const IPreset& inPreset);
    void TakeStandardFiltersFrom(const IPreset& inPreset);
    void StoreParamsIn(Preset& ioPreset);
    void StoreSwitchesIn(Preset& ioPreset) const;
    void StoreStandardFiltersIn(Preset& ioPreset) const;
    bool IsNativeProfileExtension(std::u16string_view inExtension) const;

    // EncoderPicture.cpp
    void RebuildPreviews();
    void UpdateOutputPreview();
    void UpdateOutputPreviewForCrop();
    void ShowOutputOrNothing(const OutputFormat& inFormat);
    void ShowOutput(const OutputFormat& inFormat);
    OutputFormat CurrentOutputFormat() const;
    OutputFormat CroppedOutputFormat(const ParamRect& inAmounts) const;

    // EncoderMetadata.cpp
    InterfaceRef<CV::ISequence> CarryMarkers(InterfaceRef<CV::ISequence> inOutput) const;
    SourceTimecode ResolveStartTimecode(const TXMPMeta* inSourceTree) const;
    TimeDisplay TimeDisplayOf(const SourceTimecode& inTimecode) const;
    void PrepareMetadata();
    XMPJob XMPJobFor(const std::vector<std::u16string>& inFiles) const;
    std::shared_ptr<TXMPMeta> TakeStartedSourceTree(const BinaryData& inPacket);
    SidecarFile WriteXMP(const std::vector<std::u16string>& inFiles);

    // EncoderStart.cpp
    void BeginAttempt(const std::u16string& inPath);
    void SwitchFiltersOff();
    bool CropLeavesNoPixel() const;
    InterfaceRef<CV::ISequence> BuildOutputSequence();
    // Takes the output sequence by reference, so that sequence has to exist before a range can be
    // resolved.
    TimeRange ResolveRange(TickTime inStart, TickTime inEnd, const CV::ISequence& inOutput) const;
    TickTime StartOfPictureAt(TickTime inTime) const;
    void ReplaceExporter(const InterfaceRef<CV::ISequence>& inOutput);
    bool HasNothingToExport(TimeRange inRange, TickTime inSourceEnd) const;
    void SetUpExport(TimeRange inRange);
    Result StartJob();
    bool StartExporter();
    void NoteFailedStart();

    // EncoderProgress.cpp
    void ReceiveMessage(const ZUL::Message& inMessage) override;
    void OnExporterProgress(float inProgress);
    void RelayDescription(const std::u16string& inDescription);
    void RelayOperationProgress(const Kelloway::OperationProgressMessage& inMessage);

    // EncoderCompletion.cpp
    static void OnExporterComplete(InterfaceRef<Encoder> inEncoder);
    // Static like OnExporterComplete, which takes a counted handle by value: neither relies on a
    // bare pointer to an encoder that its last owner may release in the meantime.
    static void RunPostEncodeStep(const std::shared_ptr<Completion>& inCompletion);
    void FinishEncode();
    void CompleteFiles(std::vector<std::u16string>& ioFiles);
    SidecarFile OwedSidecar(const std::vector<std::u16string>& inOutputs) const;
    std::vector<std::u16string> ExporterFiles() const;
    void NoteFailure(Result inOtherwise);
    void DeliverCompletion();

    // The same from initialization on.
    const InterfaceRef<Kelloway::IPostProcessor> mPostProcessor;
    // The const fixes the handle and not the object behind it; InitializeForSequence still gives
    // the editor its sequence.
    const InterfaceRef<ICuePointEditor> mCuePointEditor;
    const ScratchProject mScratchProject;
    // Not const because the factory sets it after construction, ahead of the Initialize operation.
    InterfaceRef<CV::IVideoPreviewCompileSettings> mPreviewCompileSettings;
    // Empty for an encoder made by InitializeWithExporter alone, so code that both kinds of
    // encoder reach must allow for that.
    InterfaceRef<CV::ISequence> mSource;
    // May be empty after InitializeWithExporter. The two CanExport questions allow for that; the
    // operations that pass a call to the module do not.
    InterfaceRef<RQ::IExporterModule> mModule;
    // Made only for an encoder with a sequence, and bound to this encoder as its set of standard
    // filters.
    InterfaceRef<FiltersParams> mFiltersParams;
    // Cleared by kEncoderWithoutOutputPreview in the creation flags, which AdoptModule reads.
    bool mWantsOutputPreview = true;

    // For the UI thread alone.
    InterfaceRef<EncoderPreview> mSourcePreview;
    // The object exists even when no output preview is wanted; mWantsOutputPreview tells that, not
    // an empty handle.
    InterfaceRef<EncoderPreview> mOutputPreview;
    // Empty until a preset is applied, and the job report receives it in that state too.
    InterfaceRef<IPreset> mAppliedPreset;
    SourceMedia mSourceMedia;
    // Starts as what the module can export, and goes to the exporter with its default set-up.
    RQ::ExportStreams mStreams;
    // The path among the settings, which may change at any time; mOutputPath is the one of the
    // started job and the one that is reported.
    std::u16string mExporterOutputPath;
    std::uint32_t mMultiGroupIndex = 0;
    bool mUsePreviews = false;
    bool mUseMaximumRenderQuality = false;
    bool mDropPantryMarkers = true;
    // Optional, so that a false from the application can be told from no choice at all.
    std::optional<bool> mDropFrame;             ///< the source's own, until the application sets it
    std::optional<TickTime> mStartTimecodeBase; ///< likewise
    std::function<void()> mSecondaryCallback;

    // Changed only by a start, which is refused while a job is in flight.
    InterfaceRef<RQ::IExporter> mExporter;
    // Read without a lock on the exporter's thread. That holds only while nothing but a start
    // writes it, and the same goes for the members around it.
    std::u16string mOutputPath;
    TimeRange mRange;
    XMPJob mStartedXMPJob;
    // Handed over once: after the completion has taken the tree, it can no longer be counted on
    // here.
    SourcePacket mStartedSource; ///< its tree goes to the XMP writer at the completion

    // Shared with the exporter's thread.
    std::atomic<bool> mJobInFlight = false; ///< from its start until the UI thread hears of its completion
    // Each atomic here is consistent by itself, but two of them read one after the other are no
    // common snapshot.
    std::atomic<JobState> mJobState = JobState::kIdle;
    // Is kResultOK before the first job as well, so this value alone does not show that something
    // was encoded.
    std::atomic<Result> mEncodeResult = ZUL::kResultOK;
    // Stays at kNone for a job without a hand-off, and kNone is also the answer when no output is
    // an ".mp4" or ".3gp".
    std::atomic<DevicePreviewResult> mDevicePreviewResult = DevicePreviewResult::kNone;
    std::atomic<bool> mDoEmulation = false;
    std::atomic<bool> mPreviewRender = false;
    // Begins as embedding with kept markers, 2 | 8 = 10, so no sidecar is asked for by default.
    std::atomic<XMPExportOptions> mXMPOptions = GetDefaultXMPExportOptions();
    // A packet is a whole buffer and cannot be read in one atomic step, hence the guard.
    Guarded<BinaryData> mSourceXMP;
    // An empty optional means that there is no trimmed packet; an optional with an empty packet
    // means that there is one without metadata.
    Guarded<std::optional<BinaryData>> mTrimmedSourceXMP;
    Guarded<std::u16string> mTopLevelTemplatePath;
    Guarded<std::u16string> mPantryTemplatePath;
    Guarded<std::u16string> mUnwrittenSidecar; ///< of the last job, which owed it
    // Sharing the task lets a thread copy the pointer under the guard and run the task after
    // leaving it, even if another task is set meanwhile.
    Guarded<std::shared_ptr<IPostEncodeTask>> mPostEncodeTask;
    // The function sits behind a shared pointer for the same reason: the copy made for a call
    // stays valid when the callback is replaced during that call.
    Guarded<std::shared_ptr<std::function<void(float)>>> mProgressCallback;

    /// Registered last, so that no exception of the constructor leaves it behind.
    const ZUL::ImmutableString mStation = ZUL::StationRegistry::RegisterUniqueStation();
};

} // namespace Ortiva
