/*
 * Puts an IExporter behind free functions that take plain records and an opaque KOVInstance.
 * MakeInstance has the exporter manager create a writer and wraps it, the functions that take a
 * record reach that writer through WithWriter, and ReleaseInstance ends the wrapper.
 * ExportFromWriter sets up the same writer again with the real range and options, blocks until the
 * export is over and keeps the result in a per-thread variable for GetLastEncoderErrorVRESULT.
 * GetSystemPresetParams needs no instance, as it makes a writer of its own for the length of the
 * call.
 */
#include <host/media/KOVWrapper.h>

#include "export/ModuleInfo.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterManager.h>
#include <host/media/ParamIDs.h>
#include <host/project/Markers.h>
#include <host/project/ProjectSettings.h>
#include <host/project/Sequence.h>

// Holds a reference to one writer. MakeInstance allocates it only around a writer that is not
// null, so the functions below test the instance pointer and then use exporter without a further
// test.
struct RQ::KOVInstance
{
    ZUL::InterfaceRef<IExporter> exporter;
};

using namespace RQ;
using tzamediatypes::TickTime;
using ZUL::InterfaceRef;
using ZUL::kResultInvalidArgument;
using ZUL::kResultOK;
using ZUL::Result;

namespace {

// Only ExportFromWriter writes this. Being thread-local, it has to be read on the thread that ran
// the export; another thread sees its own value, which starts as kResultOK.
thread_local Result gLastExportResult = kResultOK;

// Null when the job or its sequence is missing. MakeWriter passes that null on, so a writer can be
// requested without a job.
template <class Group>
InterfaceRef<Group> GetTrackGroup(const exportStdParms* inJob, CV::MediaType inType)
{
    return inJob && inJob->sequence ? InterfaceRef<Group>(inJob->sequence->GetTrackGroup(inType)) : nullptr;
}

InterfaceRef<IExporter> MakeWriter(const exportStdParms* inJob, std::uint32_t inFileType,
                                   std::int32_t inWidth, std::int32_t inHeight, std::int32_t inQuality)
{
    // The sequence's track groups are fixed here, at creation; later calls change only the
    // parameters, the path, the range and the options.
    auto writer = ZUL::RequireInstance<IExporterManager>(kExporterManagerClassID)
                      ->CreateExporter(GetTrackGroup<CV::IVideoTrackGroup>(inJob, CV::kMediaType_Video),
                                       GetTrackGroup<CV::IAudioTrackGroup>(inJob, CV::kMediaType_Audio),
                                       nullptr, inFileType, kExporterClassKOV, nullptr);
    if (!writer)
        return nullptr;

    // A 0 is out of range, which is what keeps the default.
    const SV::ParamContainerRef values = writer->GetDefaultParamContainer();
    // The results of the three calls are not looked at, so one refused value leaves its own
    // default in place and does not stop the other two.
    SV::SetParamValue(*values, kParamVideoWidth, inWidth);
    SV::SetParamValue(*values, kParamVideoHeight, inHeight);
    SV::SetParamValue(*values, kParamVideoQuality, inQuality);
    writer->SetParamContainer(values);
    // Without a job the writer still has its parameters, which is all that GetSystemPresetParams
    // reads from it.
    if (inJob) {
        writer->SetOutputPath(inJob->outputPath);
        // The widest range stands in until ExportFromWriter calls Setup again with the start and
        // end it is given.
        writer->Setup(inJob->outputPath, tzamediatypes::kTime_Zero, tzamediatypes::kTime_Max, nullptr);
    }
    return writer;
}

/// Calls inCall with the record's writer. A call that answers nothing has succeeded.
template <class Record, class Call>
Result WithWriter(Record* ioRecord, const Call& inCall)
{
    // This test comes before inCall runs, which is why the lambdas below can use ioRecord without
    // testing it.
    if (!ioRecord || !ioRecord->instance)
        return kResultInvalidArgument;
    IExporter& writer = *ioRecord->instance->exporter;
    // The branch is chosen at compile time from the lambda's return type. The lambda in
    // GenerateSummary returns nothing and so gives kResultOK, while the one in NotifyButton
    // returns the writer's own Result, which is passed on.
    if constexpr (std::is_void_v<decltype(inCall(writer))>) {
        inCall(writer);
        return kResultOK;
    } else {
        return inCall(writer);
    }
}

} // namespace

namespace KOVWrapper {

void Initialize() {}

void Shutdown() {}

void ClearPluginCache() {}

void SetPluginCacheKey(const std::u16string&) {}

void GetWriterList(std::vector<KOVExportModuleInfo>& outWriters)
{
    outWriters.clear();
    // Of the five rows in the table two have this class, so the list becomes H.264 with "mp4" and
    // FLV | F4V with "f4v". Only the usual extension is given; "3gp" does not appear.
    for (const ModuleInfo& module : GetModuleTable()) {
        if (module.classID == kExporterClassKOV) {
            outWriters.push_back({module.classID, module.fileType, std::u16string(module.displayName),
                                  std::u16string(module.usualType.extension)});
        }
    }
}

void MakeInstance(exportStdParms* inJob, std::uint32_t inFileType, std::int32_t inWidth,
                  std::int32_t inHeight, std::int32_t inQuality, KOVInstance*& outInstance)
{
    const auto writer = MakeWriter(inJob, inFileType, inWidth, inHeight, inQuality);
    // The caller owns the new instance and hands it to ReleaseInstance. Whatever outInstance held
    // before is overwritten without being released, and it is null when no writer could be made.
    outInstance = writer ? new KOVInstance{writer} : nullptr;
}

void ReleaseInstance(KOVInstance* inInstance)
{
    // Deleting the instance drops its reference to the writer. A null instance is allowed, since
    // delete ignores it.
    delete inInstance;
}

void MakeDefaultExporterParams(exportStdParms*, exGenerateDefaultParamRec* ioRecord)
{
    // The result is dropped because the function returns nothing: with a null record or instance
    // the call has no effect, and params stays as it was.
    WithWriter(ioRecord, [&](IExporter& ioWriter) {
        ioWriter.SetParamContainer(ioWriter.GetDefaultParamContainer());
        ioRecord->params = ioWriter.GetParamContainer();
    });
}

Result ExportFromWriter(exportStdParms* inJob, std::uint32_t inFileType, std::int32_t inMultiGroupIndex,
                        KOVInstance* inInstance, std::int32_t inExportVideo, std::int32_t inExportAudio,
                        std::int32_t inMaximumRenderQuality, std::int64_t inStartTicks,
                        std::int64_t inEndTicks, std::uint32_t inReservedMetadataSize,
                        std::int32_t inUsePreviews, bool inPreviewRender)
{
    // The order matters: the null tests guard the calls after them, and SelectMultiGroup, which
    // changes the writer, comes last, so a wrong file type leaves the selection alone. These early
    // failures are also stored as the last result.
    if (!inJob || !inInstance || inInstance->exporter->Operation33()->GetFileType() != inFileType ||
        ZUL::Failed(inInstance->exporter->SelectMultiGroup(inMultiGroupIndex)))
        return gLastExportResult = kResultInvalidArgument;

    IExporter& writer = *inInstance->exporter;
    // From here to StartExport the writer gets everything for this one run. The options are set on
    // each call, so none carries over from an earlier export with the same instance.
    writer.Setup(inJob->outputPath, TickTime::TicksToTime(inStartTicks), TickTime::TicksToTime(inEndTicks),
                 nullptr);
    writer.SetExportVideoAudio({.video = inExportVideo != 0, .audio = inExportAudio != 0});
    writer.SetUseMaximumRenderQuality(inMaximumRenderQuality != 0);
    writer.SetReservedMetadataSize(inReservedMetadataSize);
    writer.SetUsePreviews(inUsePreviews != 0);
    writer.SetPreviewRender(inPreviewRender);
    // WaitForExport is called only after a successful start; when StartExport answers false, the
    // reason comes from GetExportResult. Either way the value is stored before it is returned.
    return gLastExportResult = writer.StartExport() ? writer.WaitForExport() : writer.GetExportResult();
}

std::uint32_t GetLastEncoderErrorVRESULT()
{
    // The cast keeps a failure code distinct but makes it unsigned: -1, for example, is read as
    // 4294967295.
    return static_cast<std::uint32_t>(gLastExportResult);
}

Result OneParamChanged(exportStdParms*, exParamChangedRec* ioRecord)
{
    // The writer's answer goes into rebuildAllParams, so the Result tells only whether the record
    // and its instance were there.
    return WithWriter(ioRecord, [&](IExporter& ioWriter) {
        ioRecord->rebuildAllParams = ioWriter.OnParamChanged({}, kExporterMultiGroup, ioRecord->paramID);
    });
}

Result PostProcessParams(exportStdParms*, exPostProcessParamsRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& ioWriter) {
        // The container is set and then read back, so that the record ends up with what the writer
        // now holds, not simply with what was passed in.
        ioWriter.SetParamContainer(ioRecord->params);
        ioRecord->params = ioWriter.GetParamContainer();
    });
}

Result GenerateSummary(exportStdParms*, exParamSummaryRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& inWriter) {
        ioRecord->summary = inWriter.GenerateSummary(ioRecord->streams);
    });
}

Result NotifyButton(exportStdParms*, exParamButtonRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& ioWriter) {
        return ioWriter.OnButton({}, kExporterMultiGroup, ioRecord->buttonID);
    });
}

Result LoadLegacyParamsFromFile(exportStdParms*, exPrivateLoadLegacyParamsFromFileRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& ioWriter) {
        return ioWriter.LoadParamsFromFile(ioRecord->path, ioRecord->streams);
    });
}

Result QueryOutputExtension(KOVInstance* inInstance, std::u16string& outExtension)
{
    if (!inInstance)
        return kResultInvalidArgument;
    outExtension = inInstance->exporter->Operation30();
    return kResultOK;
}

Result QueryOutputFileList(KOVInstance* inInstance, std::u16string inPath,
                           std::vector<std::u16string>& outFiles)
{
    // The instance is only tested for null. The path is returned as given, as the single entry,
    // and replaces whatever outFiles held.
    if (!inInstance)
        return kResultInvalidArgument;
    // Each of these writers puts picture and sound into one file.
    outFiles = {std::move(inPath)};
    return kResultOK;
}

Result CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec* ioRecord)
{
    return WithWriter(
        ioRecord, [&](IExporter& inWriter) { ioRecord->count = inWriter.CountNativeProfileExtensions(); });
}

Result GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& inWriter) {
        return inWriter.GetNativeProfileExtension(ioRecord->index, ioRecord->extension);
    });
}

SV::ParamContainerRef GetSystemPresetParams(exportStdParms* inJob, std::uint32_t inFileType,
                                            std::int32_t inWidth, std::int32_t inHeight,
                                            std::int32_t inQuality)
{
    // The writer goes away when this function returns; the returned reference is what the caller
    // keeps of it. Null means that no writer could be made.
    const auto writer = MakeWriter(inJob, inFileType, inWidth, inHeight, inQuality);
    return writer ? writer->GetParamContainer() : nullptr;
}

Result QueryPreviewSettings(exQueryOutputSettingsRec* ioRecord)
{
    return WithWriter(ioRecord, [&](IExporter& inWriter) {
        return inWriter.QueryOutputSettings(ioRecord->streams, 0, ioRecord->settings);
    });
}

Result ValidateOutputSettings(exValidateOutputSettingsRec* ioRecord)
{
    // The writer answers only yes or no, so the reason for a no is fetched from GetExportResult.
    // The last export result of the thread is not touched.
    return WithWriter(ioRecord, [](IExporter& ioWriter) {
        return ioWriter.ValidateOutputSettings() ? kResultOK : ioWriter.GetExportResult();
    });
}

} // namespace KOVWrapper
