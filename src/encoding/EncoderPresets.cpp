/*
 * Carries settings between the encoder and presets in both directions, and loads native profile
 * files into the exporter. Applying a preset hands its containers to the exporter, the filters and
 * the post-processor, sets the switches and standard filters, and rebuilds the previews at the
 * end. Creating a preset collects the same groups of settings from those parts. The order within
 * ApplyPreset matters, since later steps use what earlier ones have set.
 */
#include "Encoder.h"

#include "Preset.h"
#include "PresetFileHeader.h"

#include <ortiva/Results.h>

#include <host/foundation/Contract.h>
#include <host/foundation/PathUtils.h>

namespace Ortiva {
namespace {

/// Accepted whatever the exporter lists.
constexpr std::u16string_view kCommonProfileExtension = u"vpr";

bool Contains(std::u16string_view inText, std::u16string_view inPart)
{
    return inText.find(inPart) != std::u16string_view::npos;
}

} // namespace

Result Encoder::ApplyPreset(InterfaceRef<IPreset> inPreset)
{
    tzacore::utility::InputContract(inPreset, "NULL != inPreset");
    // Checked before anything is changed, so a refused preset leaves the encoder as it was.
    if (!IsForThisModule(*inPreset))
        return kResultPresetOfAnotherModule;
    mAppliedPreset = inPreset;
    const auto preset = ZUL::Require<Preset>(inPreset);

    mExporter->SetParamContainer(preset->GetExportParamContainer());
    // An index chosen among the former parameters need not suit the new ones.
    mMultiGroupIndex = 0;
    TakeSwitchesFrom(*preset);
    // Comes after the switches, which decide the streams. Any result but kResultOK ends the call
    // here, with the preset's parameters already in the exporter but the filters, the
    // post-processor and the previews not yet touched.
    if (const Result result = mExporter->SetExportVideoAudio(mStreams); result != kResultOK)
        return result;

    mFiltersParams->ReadParamContainer(preset->GetFilterParamContainer());
    mPostProcessor->SetParamContainer(preset->GetPostProcParamContainer());
    // Writes back into the caller's preset: from here on it holds the containers that the
    // encoder's parts report after taking its settings.
    StoreParamsIn(*preset);
    TakeStandardFiltersFrom(*preset);
    // Last, so that the previews are built from the complete settings.
    RebuildPreviews();
    return kResultOK;
}

bool Encoder::IsForThisModule(const IPreset& inPreset) const
{
    return mModule->GetFileType() == inPreset.GetExporterFileType() &&
           mModule->GetClassID() == inPreset.GetExporterClassID();
}

void Encoder::TakeSwitchesFrom(const IPreset& inPreset)
{
    // A preset can switch a stream off but cannot switch on one that the encoder is unable to
    // export: a preset with audio gives false where CanExportAudio() is false.
    SetExportAudio(inPreset.GetDoAudio() && CanExportAudio(), /*inNotify=*/false);
    SetExportVideo(inPreset.GetDoVideo() && CanExportVideo(), /*inNotify=*/false);
    SetDoEmulation(inPreset.GetDoEmulation());
    SetXMPExportOptions(inPreset.GetExportXMPOptionKey());
}

void Encoder::TakeStandardFiltersFrom(const IPreset& inPreset)
{
    // Must precede SetCropRect, which returns early while cropping is off. A preset with cropping
    // off therefore leaves the former crop amounts in place.
    SetCropEnabled(inPreset.GetCropState());
    SetCropType(static_cast<CropType>(inPreset.GetCropType()));
    SetCropRect(inPreset.GetCropRect());
    SetUseMaximumRenderQuality(inPreset.GetUseMaximumRenderQuality());
    SetUsePreviews(inPreset.GetUsePreview());
    SetUseFrameBlending(inPreset.GetUseFrameBlending());
}

Result Encoder::CreatePresetFromSettings(InterfaceRef<IPreset>& outPreset)
{
    const auto preset = ZUL::MakeComponent<Preset>();
    preset->SetExporterClassID(mModule->GetClassID());
    preset->SetExporterFileType(mModule->GetFileType());
    StoreParamsIn(*preset);
    StoreSwitchesIn(*preset);
    StoreStandardFiltersIn(*preset);
    PassSwitchesToExporter();
    outPreset = preset;
    return kResultOK;
}

// Serves both directions: it fills a new preset and refreshes one that has just been applied.
void Encoder::StoreParamsIn(Preset& ioPreset)
{
    SV::ParamContainerRef filterParams;
    GetFilterParamContainer(filterParams);
    ioPreset.SetExportParamContainer(mExporter->GetParamContainer());
    ioPreset.SetFilterParamContainer(filterParams);
    ioPreset.SetPostProcParamContainer(mPostProcessor->GetParamContainer());
}

void Encoder::StoreSwitchesIn(Preset& ioPreset) const
{
    ioPreset.SetDoAudio(mStreams.audio);
    ioPreset.SetDoVideo(mStreams.video);
    ioPreset.SetDoEmulation(mDoEmulation);
    ioPreset.SetExportXMPOptionKey(mXMPOptions);
}

void Encoder::StoreStandardFiltersIn(Preset& ioPreset) const
{
    ioPreset.SetCropState(GetCropEnabled());
    ioPreset.SetCropRect(GetCropRect());
    ioPreset.SetCropType(static_cast<std::uint32_t>(GetCropType()));
    ioPreset.SetUseMaximumRenderQuality(mUseMaximumRenderQuality);
    ioPreset.SetUsePreview(mUsePreviews);
    ioPreset.SetUseFrameBlending(GetUseFrameBlending());
}

Result Encoder::ReadNativeProfile(const std::u16string& inPath, PresetFileInfo& outInfo)
{
    // Tested first, so that a file of another kind changes neither the exporter's parameters nor
    // outInfo.
    if (!IsNativeProfileExtension(ZUL::PathUtils::GetExtensionPart(inPath)))
        return kResultNotANativePreset;

    // Both start as false, and the exporter reports through them which settings the file held.
    RQ::ExportStreams held{.video = false, .audio = false};
    const Result result = mExporter->LoadParamsFromFile(inPath, held);
    outInfo.hasVideoSettings = held.video;
    outInfo.hasAudioSettings = held.audio;
    // The header only adds descriptive texts. If it cannot be read, they stay as the caller passed
    // them and the result is still that of the load.
    if (PresetFileHeader header; Succeeded(result) && ReadPresetFileHeader(header, inPath)) {
        outInfo.writerFormatName = header.writerFormatName;
        outInfo.presetName = header.presetName;
        outInfo.headerComments = header.headerComments;
    }
    return result;
}

bool Encoder::IsNativeProfileExtension(std::u16string_view inExtension) const
{
    if (inExtension.empty())
        return false;
    // Containing a listed extension is enough, so a leading dot does no harm: ".vpr" passes just
    // as "vpr" does. An entry that the exporter fails to deliver is skipped.
    for (std::uint32_t index = 0; index < CountNativeProfileExtensions(); ++index) {
        std::u16string native;
        if (GetNativeProfileExtension(index, native) == kResultOK && Contains(inExtension, native))
            return true;
    }
    return Contains(inExtension, kCommonProfileExtension);
}

std::uint32_t Encoder::CountNativeProfileExtensions() const
{
    return mExporter->CountNativeProfileExtensions();
}

Result Encoder::GetNativeProfileExtension(std::uint32_t inIndex, std::u16string& outExtension) const
{
    return mExporter->GetNativeProfileExtension(inIndex, outExtension);
}

} // namespace Ortiva
