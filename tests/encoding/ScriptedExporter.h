/*
 * Stands in for the host's exporters, so that a test decides what an export answers and when
 * things happen. InstallScriptedExporters puts in a module that follows one ExporterScript, and a
 * ScriptedExporter refers to that same script, so a change to it shows in the next call that reads
 * it. Several setters leave their arguments in public fields for the test to inspect, while Send,
 * Progress and End let the test report in the other direction. Nothing runs in the background: an
 * export moves only when the test makes it.
 */
#pragma once

#include <host/foundation/Component.h>
#include <host/media/ExporterManager.h>
#include <host/media/VideoFrame.h>
#include <host/project/Markers.h>
#include <host/project/Tracks.h>

#include <atomic>
#include <optional>

namespace Testing {

/// How the scripted module and all its exporters behave. A test may change it at any time.
struct ExporterScript
{
    std::uint32_t fileType = RQ::kFileTypeH264;
    std::uint32_t classID = RQ::kExporterClassKOV;
    bool isStillExporter = false;

    /// What each multigroup answers; nothing makes its query fail.
    std::vector<std::optional<RQ::OutputSettings>> multiGroups{
        RQ::OutputSettings{.width = 640, .height = 480, .frameRate = tzamediatypes::kFrameRate_VideoPAL}};

    // Read again at each ValidateOutputSettings call, so a test can flip it between two calls on
    // the same exporter.
    bool validates = true;
    bool starts = true;
    std::function<void()> whileResuming;
    ZUL::InterfaceRef<SV::IVideoFrame> currentFrame;
};

/// An exporter that writes nothing and has no thread: the test says what it reports, when and from where.
class ScriptedExporter final : public ZUL::Component<ScriptedExporter, RQ::IExporter>
{
public:
    explicit ScriptedExporter(const ExporterScript& inScript);
    ~ScriptedExporter() override;

    void Send(const ZUL::Message& inMessage) const;

    /// Through the progress callback, if it was given one.
    void Progress(float inProgress) const;
    void End(ZUL::Result inResult = ZUL::kResultOK);

    // What it was given.
    ZUL::InterfaceRef<CV::IVideoTrackGroup> video;
    ZUL::InterfaceRef<CV::IAudioTrackGroup> audio;
    ZUL::InterfaceRef<CV::IMarkerOwner> markers;
    std::u16string path;
    // SetOutputPath writes here and leaves path alone, so a test can tell the two apart.
    std::u16string shownPath;
    tzamediatypes::TickTime start;
    tzamediatypes::TickTime end;
    tzamediatypes::TickTime startTimecode;
    std::uint32_t reservedBytes = 0;
    std::vector<std::u16string> changedParamIDs;
    // AbortExport only raises this flag and leaves mResult as it was, so a test can examine the
    // time between the request and the end. It is atomic because the request may come from another
    // thread than the one that reads it.
    std::atomic<bool> aborted = false;

    void Setup(std::u16string_view inPath, tzamediatypes::TickTime inStart, tzamediatypes::TickTime inEnd,
               const ZUL::InterfaceRef<CV::IProjectSettings>&) override;
    void SetStartTimecode(tzamediatypes::TickTime inStart, tzamediatypes::FrameRate, bool) override;
    bool StartExport() override { return mScript.starts; }
    // Returns at once instead of blocking, since there is no thread to wait for. Until another
    // result is stored, that is kResultOK.
    ZUL::Result WaitForExport() override { return mResult; }
    void AbortExport() override { aborted = true; }
    void SetPaused(bool inPaused) override;
    bool IsPaused() const override { return mPaused; }
    void SetUsePreviews(bool) override {}
    void SetReservedMetadataSize(std::uint32_t inBytes) override { reservedBytes = inBytes; }
    void SetUseMaximumRenderQuality(bool) override {}
    SV::ParamContainerRef GetDefaultParamContainer() const override;
    void SetParamContainer(const SV::ParamContainerRef&) override {}
    // SetParamContainer drops what it is given, so this answers with the defaults whatever was set
    // before.
    SV::ParamContainerRef GetParamContainer() const override { return GetDefaultParamContainer(); }
    ZUL::Result SetExportVideoAudio(RQ::ExportStreams) override { return ZUL::kResultOK; }
    bool OnParamChanged(RQ::ExportStreams, std::u16string_view, std::u16string_view inParamID) override;
    ZUL::Result OnButton(RQ::ExportStreams, std::u16string_view, std::u16string_view) override { return {}; }
    SV::ParamList GetChangedParams() const override { return {}; }
    RQ::ExportSummary GenerateSummary(RQ::ExportStreams) const override { return {.video = u"Picture"}; }
    ZUL::Result GetExportResult() const override { return mResult; }
    ZUL::Result GetOutputFiles(std::vector<std::u16string>&) const override
    {
        // The caller's list is left untouched, so only the result tells it that there are no names
        // here.
        return ZUL::kResultNotSupported;
    }
    std::u16string Operation30() const override { return {}; }
    ZUL::InterfaceRef<RQ::IExporterModule> Operation33() const override { return nullptr; }
    void SetOutputPath(std::u16string_view inPath) override { shownPath = inPath; }
    ZUL::Result SelectMultiGroup(std::uint32_t) override { return ZUL::kResultOK; }
    ZUL::ImmutableString GetStationID() const override { return mStation; }
    void SetPreviewRender(bool) override {}
    ZUL::Result QueryOutputSettings(RQ::ExportStreams inStreams, std::uint32_t inMultiGroupIndex,
                                    RQ::OutputSettings& ioSettings) const override;
    ZUL::Result LoadParamsFromFile(std::u16string_view, RQ::ExportStreams& outStreams) override;
    std::uint32_t CountNativeProfileExtensions() const override { return 1; }
    ZUL::Result GetNativeProfileExtension(std::uint32_t, std::u16string& outExtension) const override;
    bool ValidateOutputSettings() override { return mScript.validates; }
    bool GetOriginalHadNoAlpha() const override { return true; }
    ZUL::InterfaceRef<SV::IVideoFrame> GetCurrentFrame() const override;
    void SetProgressCallback(std::function<void(float)> inCallback) override { mCallback = inCallback; }
    void SetNamesFilesLater(bool) override {}
    ZUL::Result GetUnnamedOutputFiles(std::vector<std::u16string>& outFiles) const override
    {
        // Success with an empty list means that no file waits for its name; clearing first keeps
        // the caller's old entries from being taken for such files.
        outFiles.clear();
        return ZUL::kResultOK;
    }
    ZUL::Result NameOutputFiles() override { return ZUL::kResultOK; }

private:
    // A reference, not a copy: it is bound once at construction, and the script must outlive each
    // exporter that follows it.
    const ExporterScript& mScript;
    // Registered anew for each exporter, so that messages of one are not mistaken for those of
    // another made from the same script.
    const ZUL::ImmutableString mStation = ZUL::StationRegistry::RegisterUniqueStation();
    // Empty until a callback is set, and again after a null one. Calling an empty std::function
    // throws, so it has to be tested first.
    std::function<void(float)> mCallback;
    std::atomic<bool> mPaused = false;
    std::atomic<ZUL::Result> mResult = ZUL::kResultOK;
};

/// Takes the exporter host's place, until the module is started again, with one module that follows inScript.
/// outLatest is always the exporter that was made last.
void InstallScriptedExporters(const ExporterScript& inScript, ZUL::InterfaceRef<ScriptedExporter>& outLatest);

} // namespace Testing
