#include "Preset.h"

#include "PresetTexts.h"

namespace Ortiva {
namespace {

constexpr std::string_view kNameKey = "PresetName";
constexpr std::string_view kCommentsKey = "PresetComments";
constexpr std::string_view kUserCommentsKey = "PresetUserComments";
constexpr std::string_view kExporterNameKey = "ExporterName";
constexpr std::string_view kExporterClassIDKey = "ExporterClassID";
constexpr std::string_view kExporterFileTypeKey = "ExporterFileType";
constexpr std::string_view kExportParamsKey = "ExportParamContainer";
constexpr std::string_view kFilterParamsKey = "FilterParamContainer";
constexpr std::string_view kPostProcParamsKey = "PostProcParamContainer";
constexpr std::string_view kIDKey = "PresetID";
constexpr std::string_view kDoAudioKey = "DoAudio";
constexpr std::string_view kDoVideoKey = "DoVideo";
constexpr std::string_view kDoEmulationKey = "DoEmulation";
constexpr std::string_view kXMPOptionsKey = "ExportXMPOptionKey";

constexpr std::string_view kStandardFiltersGroup = "StandardFilters";
constexpr std::string_view kCropStateKey = "CropState";
constexpr std::string_view kCropRectKey = "CropRect";
constexpr std::string_view kCropTypeKey = "CropType";
constexpr std::string_view kDeinterlaceStateKey = "DeinterlaceState";
constexpr std::string_view kUseMaximumRenderQualityKey = "UseMaximumRenderQuality";
constexpr std::string_view kUsePreviewKey = "UsePreview";
constexpr std::string_view kUseFrameBlendingKey = "UseFrameBlending";

void WriteIfSet(CV::DataWriter& ioWriter, std::string_view inKey, const SV::ParamContainerRef& inParams)
{
    if (inParams)
        ioWriter.WriteObject(inKey, ZUL::Require<CV::ISerializeable>(inParams));
}

} // namespace

void Preset::Read(std::uint32_t, const CV::DataReader& inReader)
{
    ReadComments(inReader);
    ReadExporter(inReader);
    ReadIdentity(inReader);
    ReadSwitches(inReader);
    if (const std::optional<CV::DataReader> group = inReader.ReadGroup(kStandardFiltersGroup))
        ReadStandardFilters(*group);
}

void Preset::ReadComments(const CV::DataReader& inReader)
{
    inReader.ReadValue(kCommentsKey, mValues.comments);
    inReader.ReadValue(kUserCommentsKey, mValues.userComments);
    mValues.comments = LocalizePresetText(mValues.comments);
}

void Preset::ReadExporter(const CV::DataReader& inReader)
{
    inReader.ReadValue(kExporterNameKey, mValues.exporterName);
    inReader.ReadValue(kExporterClassIDKey, mValues.exporterClassID);
    inReader.ReadValue(kExporterFileTypeKey, mValues.exporterFileType);
    mExportParams = SV::ParamContainerRef(inReader.ReadObject(kExportParamsKey));
    mFilterParams = SV::ParamContainerRef(inReader.ReadObject(kFilterParamsKey));
    mPostProcParams = SV::ParamContainerRef(inReader.ReadObject(kPostProcParamsKey));
}

void Preset::ReadIdentity(const CV::DataReader& inReader)
{
    inReader.ReadValue(kIDKey, mID);
    inReader.ReadValue(kNameKey, mValues.name);
    mValues.nameKey = DeriveNameKey(mValues.name).value_or(mID.AsString());
    mValues.name = LocalizePresetText(mValues.name);
}

void Preset::ReadSwitches(const CV::DataReader& inReader)
{
    inReader.ReadValue(kDoAudioKey, mValues.doAudio);
    inReader.ReadValue(kDoVideoKey, mValues.doVideo);
    inReader.ReadValue(kDoEmulationKey, mValues.doEmulation);
    if (!inReader.ReadValue(kXMPOptionsKey, mValues.xmpOptions))
        mValues.xmpOptions = kDefaultXMPOptions;
}

void Preset::ReadStandardFilters(const CV::DataReader& inGroup)
{
    inGroup.ReadValue(kCropStateKey, mValues.cropState);
    inGroup.ReadRect(kCropRectKey, mValues.cropRect);
    inGroup.ReadValue(kCropTypeKey, mValues.cropType);
    inGroup.ReadValue(kDeinterlaceStateKey, mValues.deinterlaceState);
    inGroup.ReadValue(kUseMaximumRenderQualityKey, mValues.useMaximumRenderQuality);
    inGroup.ReadValue(kUsePreviewKey, mValues.usePreview);
    inGroup.ReadValue(kUseFrameBlendingKey, mValues.useFrameBlending);
}

void Preset::Write(CV::DataWriter& ioWriter) const
{
    ioWriter.WriteValue(kNameKey, mValues.name);
    ioWriter.WriteValue(kCommentsKey, mValues.comments);
    ioWriter.WriteValue(kUserCommentsKey, mValues.userComments);
    WriteExporter(ioWriter);
    ioWriter.WriteValue(kIDKey, mID);
    WriteSwitches(ioWriter);
    WriteStandardFilters(ioWriter.WriteGroup(kStandardFiltersGroup));
}

void Preset::WriteExporter(CV::DataWriter& ioWriter) const
{
    ioWriter.WriteValue(kExporterNameKey, mValues.exporterName);
    ioWriter.WriteValue(kExporterClassIDKey, mValues.exporterClassID);
    ioWriter.WriteValue(kExporterFileTypeKey, mValues.exporterFileType);
    WriteIfSet(ioWriter, kExportParamsKey, mExportParams);
    if (mValues.writeFilterParams)
        WriteIfSet(ioWriter, kFilterParamsKey, mFilterParams);
    if (mValues.writePostProcParams)
        WriteIfSet(ioWriter, kPostProcParamsKey, mPostProcParams);
}

void Preset::WriteSwitches(CV::DataWriter& ioWriter) const
{
    ioWriter.WriteValue(kDoAudioKey, mValues.doAudio);
    ioWriter.WriteValue(kDoVideoKey, mValues.doVideo);
    ioWriter.WriteValue(kDoEmulationKey, mValues.doEmulation);
    ioWriter.WriteValue(kXMPOptionsKey, mValues.xmpOptions);
}

void Preset::WriteStandardFilters(CV::DataWriter inGroup) const
{
    inGroup.WriteValue(kCropStateKey, mValues.cropState);
    inGroup.WriteRect(kCropRectKey, mValues.cropRect);
    inGroup.WriteValue(kCropTypeKey, mValues.cropType);
    inGroup.WriteValue(kDeinterlaceStateKey, mValues.deinterlaceState);
    inGroup.WriteValue(kUseMaximumRenderQualityKey, mValues.useMaximumRenderQuality);
    inGroup.WriteValue(kUsePreviewKey, mValues.usePreview);
    inGroup.WriteValue(kUseFrameBlendingKey, mValues.useFrameBlending);
}

} // namespace Ortiva
