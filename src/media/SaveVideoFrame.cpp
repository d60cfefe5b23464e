#include <ortiva/FileHelpers.h>

#include "ExporterInstance.h"

#include <ortiva/MediaHelpers.h>

#include <host/media/ParamIDs.h>
#include <host/media/PluginSupport.h>
#include <host/media/VideoFrame.h>
#include <host/project/ProjectSettings.h>

namespace Ortiva {
namespace {

InterfaceRef<RQ::IExporter> CreateStillExporter(const InterfaceRef<SV::IVideoFrame>& inFrame)
{
    const auto mediaInfo = RQ::CreateBitmapMedia(inFrame, u"VideoFrame");
    InterfaceRef<CV::ISequence> sequence;
    if (!mediaInfo || Failed(CreateSequenceFromMediaInfo(mediaInfo, BinaryData(), sequence)))
        return nullptr;
    const auto module =
        CreateExporterManager()->FindExporterModule(RQ::kFileTypeTIFF, RQ::kExporterClassHost);
    return module ? CreateExporterInstance(sequence, *module) : nullptr;
}

void DescribeFrame(const SV::IVideoFrame& inFrame, SV::IExporterParamContainer& ioParams)
{
    const PixelAspectRatio aspect = inFrame.GetPixelAspectRatio();
    SetParamValue(ioParams, RQ::kParamVideoWidth, inFrame.GetBounds().Width());
    SetParamValue(ioParams, RQ::kParamVideoHeight, inFrame.GetBounds().Height());
    SetParamValue(ioParams, RQ::kParamVideoFieldType, RQ::CVToSDKFieldType(inFrame.GetFieldType()));
    SetParamValue(ioParams, RQ::kParamVideoAspect,
                  SV::IntPoint{static_cast<std::int32_t>(aspect.GetNumerator()),
                               static_cast<std::int32_t>(aspect.GetDenominator())});
    SetParamValue(ioParams, RQ::kParamStillSequence, false);
}

} // namespace

Result SaveVideoFrame(const InterfaceRef<SV::IVideoFrame>& inFrame, std::u16string_view inPath)
{
    const auto exporter = inFrame ? CreateStillExporter(inFrame) : nullptr;
    if (!exporter)
        return kResultNothingCreated;

    const auto params = exporter->GetDefaultParamContainer();
    DescribeFrame(*inFrame, *params);
    exporter->Setup(inPath, kTime_Zero, kTime_Zero, /*inProjectSettings=*/nullptr);
    exporter->SetParamContainer(params);
    exporter->SetExportVideoAudio({.video = true, .audio = false});
    return exporter->StartExport() && Succeeded(exporter->WaitForExport()) ? kResultOK
                                                                           : kResultNothingCreated;
}

} // namespace Ortiva
