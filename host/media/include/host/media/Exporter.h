#pragma once

#include <host/foundation/PixelAspectRatio.h>
#include <host/foundation/PluginResults.h>
#include <host/foundation/Station.h>
#include <host/foundation/TickTime.h>
#include <host/media/ExporterModule.h>
#include <host/media/ExporterParams.h>

#include <functional>

namespace CV {
class IProjectSettings;
}

namespace SV {
class IVideoFrame;
}

namespace RQ {

/// Which kinds of media are meant.
struct ExportStreams
{
    bool video = true;
    bool audio = true;
};

/// What an export with the current parameters would write.
struct OutputSettings
{
    std::uint32_t width = 0; ///< 0 for an output without a picture
    std::uint32_t height = 0;
    tzamediatypes::FrameRate frameRate;
    tzamediatypes::PixelAspectRatio pixelAspectRatio;
    tzamediatypes::FieldType fieldType = tzamediatypes::FieldType::kProgressive;
    double sampleRate = 0.0; ///< 0 for an output without sound
    SV::AudioSampleType sampleType = SV::AudioSampleType::kUnknown;
    SV::AudioChannelType channelType = SV::AudioChannelType::kUnknown;
    std::uint32_t audioBitrate = 0; ///< kbit/s
};

/// Texts for the user; that of a stream which the output lacks is empty.
struct ExportSummary
{
    std::u16string video;
    std::u16string audio;
    std::u16string bitrate;
};

/// One export of one sequence through one module.
///
/// Set it up and start it on one thread. AbortExport, SetPaused, IsPaused, GetExportResult, GetOutputFiles
/// and GetCurrentFrame may be called on any; a listener may also call the other const operations.
/// Releasing it aborts a running export and, on any thread but the export's, waits until its files are gone.
class IExporter : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"8E2B7A64-51C9-4F3D-A07E-C41D95B3E288"};

    /// The export will write [inStart, inEnd) to inPath, but nothing past the end of the sequence; a single
    /// still is the frame at inStart.
    /// The parameters stay as they are, and they alone decide the output's format, not the project settings.
    virtual void Setup(std::u16string_view inPath, tzamediatypes::TickTime inStart,
                       tzamediatypes::TickTime inEnd,
                       const ZUL::InterfaceRef<CV::IProjectSettings>& inProjectSettings) = 0;

    /// For the formats that have a timecode track.
    virtual void SetStartTimecode(tzamediatypes::TickTime inStart, tzamediatypes::FrameRate inRate,
                                  bool inDropFrame) = 0;

    /// Reads the sequence and the settings as they are now and returns at once. A thread of the exporter's
    /// own then broadcasts progress and description messages on its station and, exactly once, when the files
    /// are closed and the result is set, OperationCompleteMessage; also after an abort.
    /// After false nothing is broadcast, and GetExportResult says why. False too while an export runs.
    virtual bool StartExport() = 0;

    /// Blocks until the started export, if there is one, has closed its files, and answers GetExportResult.
    virtual ZUL::Result WaitForExport() = 0;

    /// These return at once, and do nothing unless an export runs. An abort also drops the files of an
    /// ended export that still wait for NameOutputFiles, which then answers kResultCancelled; once naming
    /// has begun it comes too late and changes nothing.
    virtual void AbortExport() = 0;
    virtual void SetPaused(bool inPaused) = 0;
    virtual bool IsPaused() const = 0;

    /// Allows an exporter to take rendered previews in place of the sources.
    virtual void SetUsePreviews(bool inUse) = 0;

    /// Leaves room in the output, so that metadata can be added without moving the media.
    virtual void SetReservedMetadataSize(std::uint32_t inBytes) = 0;
    virtual void SetUseMaximumRenderQuality(bool inUse) = 0;

    /// A new container whose values follow the source. It has at least one multigroup.
    virtual SV::ParamContainerRef GetDefaultParamContainer() const = 0;

    /// The parameters become a new container: the defaults, with inValues copied in by ID. A value that is
    /// missing, mistyped or out of range keeps its default. An empty handle changes nothing.
    virtual void SetParamContainer(const SV::ParamContainerRef& inValues) = 0;

    /// The parameters themselves. After changing one, call OnParamChanged.
    virtual SV::ParamContainerRef GetParamContainer() const = 0;

    /// A stream is written when it is wanted here, the module can write it and the source has it.
    virtual ZUL::Result SetExportVideoAudio(ExportStreams inStreams) = 0;

    /// True when the exporter had to correct parameters; GetChangedParams then lists them. A value that is
    /// out of range takes its default again, and a frame size or sample rate that the codec does not take
    /// becomes the one that it writes.
    virtual bool OnParamChanged(ExportStreams inStreams, std::u16string_view inMultiGroupID,
                                std::u16string_view inParamID) = 0;

    /// kResultNotSupported for an ID that names no button.
    virtual ZUL::Result OnButton(ExportStreams inStreams, std::u16string_view inMultiGroupID,
                                 std::u16string_view inParamID) = 0;
    virtual SV::ParamList GetChangedParams() const = 0;
    virtual ExportSummary GenerateSummary(ExportStreams inStreams) const = 0;

    /// How the last export ended (kResultCancelled after an abort), or why the last validation or start
    /// refused. With kExporterSDKError the reason is in SDKErrors.
    virtual ZUL::Result GetExportResult() const = 0;

    /// Replaces outFiles with the files that the last export wrote: none after a failure or an abort.
    /// Until an export has ended, answers kResultNothingCreated and no file.
    virtual ZUL::Result GetOutputFiles(std::vector<std::u16string>& outFiles) const = 0;

    /// The extension, without a dot, that suits the output: that of SetOutputPath's name when the module
    /// writes such files, else the module's usual one.
    virtual std::u16string Operation30() const = 0;

    /// The module that this is an instance of.
    virtual ZUL::InterfaceRef<IExporterModule> Operation33() const = 0;

    /// The name that the user sees while settings are chosen. Nothing is written there.
    virtual void SetOutputPath(std::u16string_view inPath) = 0;

    /// Tells which multigroup the user looks at. kResultInvalidArgument for an index beyond the list.
    virtual ZUL::Result SelectMultiGroup(std::uint32_t inIndex) = 0;

    /// A station of this instance's own.
    virtual ZUL::ImmutableString GetStationID() const = 0;

    /// Tells that the output is a preview for an editor, not a deliverable.
    virtual void SetPreviewRender(bool inPreview) = 0;

    /// A size or sample rate that the codec does not take is answered, and written, as the nearest that it
    /// does. For a stream that would not be written, the size or the sample rate becomes 0 and its other
    /// fields stay. For an index beyond the multigroups, answers kResultInvalidArgument and changes nothing.
    virtual ZUL::Result QueryOutputSettings(ExportStreams inStreams, std::uint32_t inMultiGroupIndex,
                                            OutputSettings& ioSettings) const = 0;

    /// As SetParamContainer, with the values of a native profile; outStreams tells which kinds of settings
    /// it holds. A file that cannot be read, or is no profile, changes nothing.
    virtual ZUL::Result LoadParamsFromFile(std::u16string_view inPath, ExportStreams& outStreams) = 0;
    virtual std::uint32_t CountNativeProfileExtensions() const = 0;

    /// Without a dot. kResultInvalidArgument for an index beyond the count.
    virtual ZUL::Result GetNativeProfileExtension(std::uint32_t inIndex,
                                                  std::u16string& outExtension) const = 0;

    /// False when StartExport would refuse whatever the path and the range, which need not be chosen yet.
    /// GetExportResult then says why.
    virtual bool ValidateOutputSettings() = 0;

    /// True unless the source's picture has an alpha channel.
    virtual bool GetOriginalHadNoAlpha() const = 0;

    /// The frame that the running export has got to; empty when there is none.
    virtual ZUL::InterfaceRef<SV::IVideoFrame> GetCurrentFrame() const = 0;

    /// An export started afterwards calls this, on its own thread, in place of broadcasting its progress.
    virtual void SetProgressCallback(std::function<void(float)> inCallback) = 0;

    /// With true, an export started afterwards that succeeds leaves its files complete under hidden temporary
    /// names until NameOutputFiles, so that metadata is inside a file before it has its name. GetOutputFiles
    /// answers the names that they will take. The files go unnamed when the exporter is released first, or
    /// starts another export.
    virtual void SetNamesFilesLater(bool inLater) = 0;

    /// Where the files of GetOutputFiles are until they are named, in the same order; none once they are.
    /// They stay locked while they are written in place.
    virtual ZUL::Result GetUnnamedOutputFiles(std::vector<std::u16string>& outFiles) const = 0;

    /// Gives the files of the ended export their names, replacing what has them. kResultOK when there is
    /// nothing to name. Otherwise the exporter code of a file that could not be named, which GetExportResult
    /// answers from then on, and GetOutputFiles then answers no file. Files that an abort dropped are removed
    /// here, with kResultCancelled. Any thread.
    virtual ZUL::Result NameOutputFiles() = 0;
};

} // namespace RQ
