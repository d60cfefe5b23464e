/*
 * Replaces the host's exporter manager with one that follows a script. The registered manager
 * hands out modules and creates exporters, and each new exporter is stored in the caller's
 * reference so that the test can reach it. The exporter does no encoding: it records what the
 * encoder passes in, answers queries from the script, and reports progress and completion when the
 * test tells it to. Manager and modules refer to the caller's script instead of copying it, so a
 * test can change it between calls.
 */
#include "ScriptedExporter.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Strings.h>

namespace Testing {
namespace {

using tzamediatypes::TickTime;
using ZUL::InterfaceRef;

class ScriptedModule final : public ZUL::Component<ScriptedModule, RQ::IExporterModule>
{
public:
    explicit ScriptedModule(const ExporterScript& inScript) : mScript(inScript) {}

    std::uint32_t GetClassID() const override { return mScript.classID; }
    std::uint32_t GetFileType() const override { return mScript.fileType; }
    std::u16string GetDisplayName() const override { return u"Scripted"; }
    bool CanExportVideo() const override { return true; }
    bool CanExportAudio() const override { return true; }
    bool IsStillExporter() const override { return mScript.isStillExporter; }
    // Stays the same whatever file type the script names.
    std::u16string GetFileExtension() const override { return u"mp4"; }
    bool Operation14(std::u16string_view) const override { return true; }

private:
    const ExporterScript& mScript;
};

class ScriptedManager final : public ZUL::Component<ScriptedManager, RQ::IExporterManager>
{
public:
    ScriptedManager(const ExporterScript& inScript, InterfaceRef<ScriptedExporter>& outLatest)
        : mScript(inScript), mLatest(outLatest)
    {}

    std::vector<InterfaceRef<RQ::IExporterModule>> GetExporterModules() const override
    {
        return {FindExporterModule(mScript.fileType, mScript.classID)};
    }

    // The requested codes are ignored, so a lookup always succeeds, and the module answers with
    // the codes that the script holds when it is asked.
    InterfaceRef<RQ::IExporterModule> FindExporterModule(std::uint32_t, std::uint32_t) const override
    {
        return ZUL::MakeComponent<ScriptedModule>(mScript);
    }

    InterfaceRef<RQ::IExporter> CreateExporter(const InterfaceRef<CV::IVideoTrackGroup>& inVideo,
                                               const InterfaceRef<CV::IAudioTrackGroup>& inAudio,
                                               const InterfaceRef<CV::IMarkerOwner>& inMarkers, std::uint32_t,
                                               std::uint32_t, const SV::ParamContainerRef&) override
    {
        // Replaces the caller's previous exporter. A test that still needs the old one must keep
        // its own reference.
        mLatest = ZUL::MakeComponent<ScriptedExporter>(mScript);
        mLatest->video = inVideo;
        mLatest->audio = inAudio;
        mLatest->markers = inMarkers;
        return mLatest;
    }

private:
    const ExporterScript& mScript;
    InterfaceRef<ScriptedExporter>& mLatest;
};

} // namespace

void InstallScriptedExporters(const ExporterScript& inScript, InterfaceRef<ScriptedExporter>& outLatest)
{
    // The function runs after this one has returned and refers to the caller's objects, so both
    // must live for as long as the manager may be created or used.
    ZUL::ClassFactory::RegisterZULClass(RQ::kExporterManagerClassID, {}, "ScriptedManager", [&] {
        return InterfaceRef<ZUL::ZULUnknown>(ZUL::MakeComponent<ScriptedManager>(inScript, outLatest));
    });
}

ScriptedExporter::ScriptedExporter(const ExporterScript& inScript) : mScript(inScript) {}

ScriptedExporter::~ScriptedExporter()
{
    // The station is the channel for this exporter's messages and is given up together with it.
    ZUL::StationRegistry::DisposeStation(mStation);
}

void ScriptedExporter::Send(const ZUL::Message& inMessage) const
{
    ZUL::StationUtils::BroadcastMessage(mStation, inMessage);
}

void ScriptedExporter::Progress(float inProgress) const
{
    // Progress goes either to the callback or out as a message, not both, so a listener hears
    // nothing while a callback is set.
    if (mCallback)
        mCallback(inProgress);
    else
        Send(ZUL::UpdateOperationProgressMessage(inProgress));
}

void ScriptedExporter::End(ZUL::Result inResult)
{
    // Stored before the message goes out, so that whoever reacts to the completion finds the
    // result already in place.
    mResult = inResult;
    Send(ZUL::OperationCompleteMessage());
}

void ScriptedExporter::Setup(std::u16string_view inPath, TickTime inStart, TickTime inEnd,
                             const InterfaceRef<CV::IProjectSettings>&)
{
    path = inPath;
    start = inStart;
    end = inEnd;
}

void ScriptedExporter::SetStartTimecode(TickTime inStart, tzamediatypes::FrameRate, bool)
{
    // Only the time is recorded; the frame rate and the flag are dropped.
    startTimecode = inStart;
}

void ScriptedExporter::SetPaused(bool inPaused)
{
    // Set before the script's function runs, so that code called from there finds the exporter
    // already resumed. The function runs inside this call, and only on resuming.
    mPaused = inPaused;
    if (!inPaused && mScript.whileResuming)
        mScript.whileResuming();
}

SV::ParamContainerRef ScriptedExporter::GetDefaultParamContainer() const
{
    const auto params = ZUL::RequireInstance<SV::IExporterParamContainer>(SV::kExporterParamContainerClassID);
    const auto factory = ZUL::RequireInstance<SV::IExporterParamFactory>(SV::kExporterParamFactoryClassID);
    // Creates one group for each entry of the script, named Group0, Group1 and so on, including
    // entries without settings. This way the encoder meets groups for which QueryOutputSettings
    // then fails.
    for (std::size_t index = 0; index < mScript.multiGroups.size(); ++index)
        factory->CreateMultiGroup(params, u"Group" + tzacore::utility::NumberToString(index));
    return params;
}

bool ScriptedExporter::OnParamChanged(RQ::ExportStreams, std::u16string_view, std::u16string_view inParamID)
{
    changedParamIDs.emplace_back(inParamID);
    return true;
}

ZUL::Result ScriptedExporter::QueryOutputSettings(RQ::ExportStreams inStreams,
                                                  std::uint32_t inMultiGroupIndex,
                                                  RQ::OutputSettings& ioSettings) const
{
    // An index past the end and an entry without settings give the same error, and `ioSettings` is
    // left as it was.
    if (inMultiGroupIndex >= mScript.multiGroups.size() || !mScript.multiGroups[inMultiGroupIndex])
        return ZUL::kResultInvalidArgument;
    // Overwrites everything the caller passed in. Without video the frame size is then cleared, so
    // a 1920 by 1080 group answers 0 by 0 for a query about sound alone.
    ioSettings = *mScript.multiGroups[inMultiGroupIndex];
    if (!inStreams.video)
        ioSettings.width = ioSettings.height = 0;
    return ZUL::kResultOK;
}

ZUL::Result ScriptedExporter::LoadParamsFromFile(std::u16string_view, RQ::ExportStreams& outStreams)
{
    // The file is not read: whatever the path, the answer is video without audio.
    outStreams = {.video = true, .audio = false};
    return ZUL::kResultOK;
}

ZUL::Result ScriptedExporter::GetNativeProfileExtension(std::uint32_t, std::u16string& outExtension) const
{
    outExtension = u"prx";
    return ZUL::kResultOK;
}

InterfaceRef<SV::IVideoFrame> ScriptedExporter::GetCurrentFrame() const
{
    return mScript.currentFrame;
}

} // namespace Testing
