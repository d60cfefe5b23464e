/*
 * Declares the object through which the host sets up, checks, runs and names one output. The
 * settings are stored first, and StartExport copies them into an ExportOrder, so that a change
 * made during an export waits for the next one. Progress, frames and results are then read from
 * the current job or sent out by it.
 */
#pragma once

#include "export/ExportJob.h"
#include "export/ModuleInfo.h"
#include "export/SourceTraits.h"

#include <host/foundation/Component.h>
#include <host/media/Exporter.h>

namespace RQ {

/// The exporter of every module. ExporterSettings.cpp has what leads up to an export, and Exporter.cpp the
/// export itself.
class Exporter : public ZUL::Component<Exporter, IExporter>
{
public:
    // Keeps a reference to inModule, which has to outlive the exporter.
    Exporter(const ModuleInfo& inModule, ZUL::InterfaceRef<CV::IVideoTrackGroup> inVideo,
             ZUL::InterfaceRef<CV::IAudioTrackGroup> inAudio);
    ~Exporter() override;

    // Call it before StartExport, which refuses an empty path with kExporterCannotOpen.
    void Setup(std::u16string_view inPath, tzamediatypes::TickTime inStart, tzamediatypes::TickTime inEnd,
               const ZUL::InterfaceRef<CV::IProjectSettings>&) override;
    void SetStartTimecode(tzamediatypes::TickTime inStart, tzamediatypes::FrameRate,
                          bool inDropFrame) override;
    void SetReservedMetadataSize(std::uint32_t inBytes) override { mReservedMetadataBytes = inBytes; }
    void SetUseMaximumRenderQuality(bool inUse) override { mUseMaximumRenderQuality = inUse; }
    ZUL::Result SetExportVideoAudio(ExportStreams inStreams) override;
    // Decides the extension that Operation30 gives; the export writes to the path from Setup.
    void SetOutputPath(std::u16string_view inPath) override { mShownPath = inPath; }
    // Once set, it replaces the progress broadcasts on the station. An exception from it is logged
    // and does not stop the export.
    void SetProgressCallback(std::function<void(float)> inCallback) override
    {
        mOnProgress = std::move(inCallback);
    }

    // This host keeps no previews, and renders one as it does any other output.
    void SetUsePreviews(bool) override {}
    void SetPreviewRender(bool) override {}

    SV::ParamContainerRef GetDefaultParamContainer() const override;
    void SetParamContainer(const SV::ParamContainerRef& inValues) override;
    // Hands out the container in use, not a copy, so a change to it reaches the next format that
    // is read.
    SV::ParamContainerRef GetParamContainer() const override;
    // True when values had to be corrected; GetChangedParams then lists them.
    bool OnParamChanged(ExportStreams, std::u16string_view, std::u16string_view) override;
    ZUL::Result OnButton(ExportStreams, std::u16string_view, std::u16string_view) override;
    SV::ParamList GetChangedParams() const override { return mChangedParams; }
    ZUL::Result SelectMultiGroup(std::uint32_t inIndex) override;
    ZUL::Result LoadParamsFromFile(std::u16string_view inPath, ExportStreams& outStreams) override;
    std::uint32_t CountNativeProfileExtensions() const override { return 1; }
    ZUL::Result GetNativeProfileExtension(std::uint32_t inIndex, std::u16string& outExtension) const override;

    ZUL::Result QueryOutputSettings(ExportStreams inStreams, std::uint32_t inMultiGroupIndex,
                                    OutputSettings& ioSettings) const override;
    ExportSummary GenerateSummary(ExportStreams inStreams) const override;
    std::u16string Operation30() const override;
    ZUL::InterfaceRef<IExporterModule> Operation33() const override { return MakeExporterModule(mModule); }
    bool GetOriginalHadNoAlpha() const override { return !mSource.hasAlpha; }
    ZUL::ImmutableString GetStationID() const override { return mStation; }

    void SetNamesFilesLater(bool inLater) override { mNamesFilesLater = inLater; }
    // Empty unless an ended export has left files that wait for NameOutputFiles.
    ZUL::Result GetUnnamedOutputFiles(std::vector<std::u16string>& outFiles) const override;
    ZUL::Result NameOutputFiles() override;

    // Makes the same order as StartExport, but over the whole source and without asking for a
    // path. False as well while an export runs, with the stored refusal left as it was.
    bool ValidateOutputSettings() override;
    // False leaves the reason to GetExportResult, unless an export was already running.
    bool StartExport() override;
    ZUL::Result WaitForExport() override;
    void AbortExport() override;
    void SetPaused(bool inPaused) override;
    bool IsPaused() const override;
    ZUL::InterfaceRef<SV::IVideoFrame> GetCurrentFrame() const override;
    ZUL::Result GetExportResult() const override;
    ZUL::Result GetOutputFiles(std::vector<std::u16string>& outFiles) const override;

private:
    /// The defaults, with those of inValues that can be used.
    SV::ParamContainerRef MakeValidParams(const SV::IExporterParamContainer& inValues) const;

    /// The valid parameters, with the frame size and sample rate that the codecs round them to, so that they
    /// show what is written.
    SV::ParamContainerRef MakeEncodableParams(const SV::IExporterParamContainer& inValues) const;
    Codec::ExportSettings GetOutputFormat(const SourceTraits& inSource, ExportStreams inStreams) const;

    Codec::ExportSettings MakeExportSettings(const SourceTraits& inSource, tzamediatypes::TickTime inStart,
                                             tzamediatypes::TickTime inEnd) const;
    // Fills outOrder only when it succeeds.
    ZUL::Result MakeOrder(tzamediatypes::TickTime inStart, tzamediatypes::TickTime inEnd,
                          ExportOrder& outOrder) const;
    void SetJob(std::shared_ptr<ExportJob> inJob, ZUL::Result inRefusal);
    std::shared_ptr<ExportJob> GetJob() const;

    /// Null unless an export runs.
    std::shared_ptr<ExportJob> GetRunningJob() const;
    std::optional<Codec::ExportResult> GetOutcome() const;

    const ModuleInfo& mModule;
    // The constructor reads mSource from the two groups and makes mParams from mSource, and
    // members are initialised in the order they are declared, so this order must stay.
    const ZUL::InterfaceRef<CV::IVideoTrackGroup> mVideo;
    const ZUL::InterfaceRef<CV::IAudioTrackGroup> mAudio;
    const ZUL::ImmutableString mStation = ZUL::StationRegistry::RegisterUniqueStation();
    const SourceTraits mSource; ///< as it was when this was made

    // Used without a lock, so no thread may set these while another reads them.
    std::u16string mPath;
    std::u16string mShownPath;
    tzamediatypes::TickTime mStart;
    tzamediatypes::TickTime mEnd;
    ExportStreams mStreams;
    Codec::StartTimecode mTimecode;
    std::uint32_t mReservedMetadataBytes = 0;
    bool mUseMaximumRenderQuality = false;
    bool mNamesFilesLater = false;
    Codec::ProgressCallback mOnProgress;
    SV::ParamList mChangedParams;

    mutable std::mutex mLock; ///< guards the members below
    SV::ParamContainerRef mParams;
    std::shared_ptr<ExportJob> mJob;
    // A failure here outranks the job's outcome; kResultOK lets it through.
    ZUL::Result mRefusal = ZUL::kResultOK;
};

} // namespace RQ
