/*
 * Starts the host libraries for a test and carries media through the steps from import to finished
 * export. Import and ImportBars fill an Imported, MakeSequence puts its first stream into a new
 * sequence, MakeExporter finds a module for the output's extension, and Export runs the result.
 * Import failures travel in Imported::result and are not asserted here, so a test that goes on to
 * MakeSequence needs an import that gave a mediaInfo.
 */
#include "MediaHost.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/Libraries.h>
#include <host/project/Markers.h>
#include <host/project/MasterClip.h>
#include <host/project/ProjectSettings.h>

namespace Testing {

using namespace tzamediatypes;
using ZUL::InterfaceRef;
using ZUL::Require;
using ZUL::RequireInstance;

MediaHost::MediaHost()
{
    Trevalle::Initialize();
    RQ::Dellquist::Initialize();
}

// A derived fixture's members and the test's local references are gone by the time this runs, so
// interfaces held there are released before the shutdown.
MediaHost::~MediaHost()
{
    RQ::Dellquist::Shutdown();
    RQ::Haskett::Shutdown();
}

MediaHost::Imported MediaHost::Import(const std::filesystem::path& inPath)
{
    Imported media;
    media.result =
        RequireInstance<Zorrin::IImportService>(Zorrin::kImportServiceClassID)
            ->CreateMediaInfo(Wide(inPath), kDefaults, media.mediaInfo, media.xmp, media.properties);
    return media;
}

// The duration goes in as text, which lets tests pass malformed values. The registry comes from
// the same class ID as the import service in Import.
MediaHost::Imported MediaHost::ImportBars(std::u16string_view inSeconds,
                                          const Zorrin::ImportDefaults& inFormat)
{
    Imported media;
    media.result = RequireInstance<Zorrin::IImporterRegistry>(Zorrin::kImportServiceClassID)
                       ->CreateSyntheticMediaInfo(u"Bars", inSeconds, inFormat, media.mediaInfo, media.xmp,
                                                  media.properties);
    return media;
}

InterfaceRef<CV::ISequence> MediaHost::MakeSequence(const Imported& inMedia)
{
    InterfaceRef<CV::Deprecated::IMedia> media;
    CV::Deprecated::MediaFactory::CreateFileMedia(inMedia.mediaInfo, 0, media);
    const auto& found = media->GetDescription();

    // Media without video gets the default 64 by 48 frame and no rate. The check below then fills
    // in 25 frames per second, as it does for video whose own rate is zero.
    CV::VideoFormat video = found.video ? found.video->format : CV::VideoFormat{{}, kDefaults.frameRect};
    if (video.frameRate.IsZero())
        video.frameRate = kDefaults.videoRate;
    // Without audio the rate is 48000, not the 32000 of kDefaults.
    const CV::AudioFormat audio{found.audio ? found.audio->format.sampleRate : kFrameRate_Audio48000};
    auto sequence = CV::SequenceFactory::CreateSequence(found.name, video, audio);

    const auto clip = CV::MasterClipFactory::CreateMasterClip({media}, TimeDisplay::kFrames);
    const auto selection = CV::TrackItemSelectionFactory::CreateSelection(clip, video.frameRate);
    // Creating the action doesn't edit the sequence; executing it does.
    Require<CV::IActionExecutor>(sequence)->ExecuteAction(
        Require<CV::ISequenceEditor>(sequence)->CreateInsertSelectionAction(selection, kTime_Zero,
                                                                            CV::kMediaType_Video));
    return sequence;
}

InterfaceRef<RQ::IExporter> MediaHost::MakeExporter(const InterfaceRef<CV::ISequence>& inSequence,
                                                    const std::filesystem::path& inOutput)
{
    const auto manager = RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);
    for (const auto& module : manager->GetExporterModules()) {
        // The extension goes in without its dot, ".tif" as "tif". inOutput must have an extension,
        // since substr(1) throws on an empty string. The first module that accepts it is used, and
        // if none does the caller gets a null reference.
        if (!module->Operation14(Wide(inOutput.extension()).substr(1)))
            continue;
        auto exporter = manager->CreateExporter(
            Require<CV::IVideoTrackGroup>(inSequence->GetTrackGroup(CV::kMediaType_Video)),
            Require<CV::IAudioTrackGroup>(inSequence->GetTrackGroup(CV::kMediaType_Audio)), nullptr,
            module->GetFileType(), module->GetClassID(), nullptr);
        exporter->Setup(Wide(WorkPath(inOutput)), kTime_Zero, kTime_Max, nullptr);
        return exporter;
    }
    return nullptr;
}

InterfaceRef<RQ::IExporter> MediaHost::MakeExporter(const Imported& inMedia,
                                                    const std::filesystem::path& inOutput)
{
    return MakeExporter(MakeSequence(inMedia), inOutput);
}

ZUL::Result MediaHost::Export(RQ::IExporter& ioExporter)
{
    // Waiting makes sense only for an export that has started; after a refusal the reason is read
    // from the exporter.
    return ioExporter.StartExport() ? ioExporter.WaitForExport() : ioExporter.GetExportResult();
}

} // namespace Testing
