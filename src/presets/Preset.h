#pragma once

#include <ortiva/ClassIDs.h>
#include <ortiva/Preset.h>
#include <ortiva/XMPOptions.h>

#include <host/foundation/Component.h>
#include <host/media/ExporterParams.h>
#include <host/project/Serialization.h>

#include <mutex>

namespace Ortiva {

/// The preset object. Whoever holds an IPreset reaches the further setters with ZUL::Require<Preset>.
class Preset final
    : public ZUL::Component<Preset, CV::ISerializeable, IPreset, IPresetAttributes, IPresetPrivate>
{
public:
    static constexpr Guid kIID{"B05D30B4-3450-4A68-8F07-C3490EF1CE0D"};

    /// A missing key leaves its value as it is, but a missing container becomes empty and missing XMP options
    /// become the default ones. The reader's exceptions pass to the caller.
    void Read(std::uint32_t inVersion, const CV::DataReader& inReader) override;
    void Write(CV::DataWriter& ioWriter) const override;
    std::uint32_t GetVersion() const override { return kSerializationVersion; }
    Guid GetClassID() const override { return kKOVPresetClassID; }
    std::string GetTypeName() const override { return "KOVPreset"; }

    void SetExporterName(const std::u16string& inName) { mValues.exporterName = inName; }
    void SetExporterClassID(std::uint32_t inClassID) { mValues.exporterClassID = inClassID; }
    void SetExporterFileType(std::uint32_t inFileType) { mValues.exporterFileType = inFileType; }

    /// The preset keeps the container itself, not a copy.
    void SetExportParamContainer(const SV::ParamContainerRef& inParams) { mExportParams = inParams; }
    void SetFilterParamContainer(const SV::ParamContainerRef& inParams) { mFilterParams = inParams; }
    void SetPostProcParamContainer(const SV::ParamContainerRef& inParams) { mPostProcParams = inParams; }

    void SetCropState(bool inOn) { mValues.cropState = inOn; }
    void SetCropType(std::uint32_t inType) { mValues.cropType = static_cast<std::int32_t>(inType); }
    void SetCropRect(const ParamRect& inRect) { mValues.cropRect = inRect; }
    void SetDeinterlaceState(bool inOn) { mValues.deinterlaceState = inOn; }
    void SetDoAudio(bool inOn) { mValues.doAudio = inOn; }
    void SetDoVideo(bool inOn) { mValues.doVideo = inOn; }
    void SetDoEmulation(bool inOn) { mValues.doEmulation = inOn; }
    void SetUseMaximumRenderQuality(bool inOn) { mValues.useMaximumRenderQuality = inOn; }
    void SetUsePreview(bool inOn) { mValues.usePreview = inOn; }
    void SetUseFrameBlending(bool inOn) { mValues.useFrameBlending = inOn; }

    std::u16string GetPresetName() const override { return mValues.name; }
    std::u16string GetPresetNameKey() const override;
    std::u16string GetPresetComments() const override { return mValues.comments; }
    std::u16string GetPresetUserComments() const override { return mValues.userComments; }
    std::u16string GetExporterName() const override { return mValues.exporterName; }
    std::uint32_t GetExporterClassID() const override { return mValues.exporterClassID; }
    std::uint32_t GetExporterFileType() const override { return mValues.exporterFileType; }
    SV::ParamContainerRef GetExportParamContainer() const override { return mExportParams; }
    SV::ParamContainerRef GetFilterParamContainer() const override { return mFilterParams; }
    SV::ParamContainerRef GetPostProcParamContainer() const override { return mPostProcParams; }
    bool GetCropState() const override { return mValues.cropState; }
    std::int32_t GetCropType() const override { return mValues.cropType; }
    ParamRect GetCropRect() const override { return mValues.cropRect; }
    bool GetDeinterlaceState() const override { return mValues.deinterlaceState; }
    bool GetDoAudio() const override { return mValues.doAudio; }
    bool GetDoVideo() const override { return mValues.doVideo; }
    bool GetDoEmulation() const override { return mValues.doEmulation; }
    bool GetUseMaximumRenderQuality() const override { return mValues.useMaximumRenderQuality; }
    bool GetUsePreview() const override { return mValues.usePreview; }
    bool GetUseFrameBlending() const override { return mValues.useFrameBlending; }
    Guid GetPresetID() const override { return mID; }
    InterfaceRef<IPreset> Clone() const override;
    void SetPresetName(const std::u16string& inName) override { mValues.name = inName; }
    void SetPresetComments(const std::u16string& inComments) override { mValues.comments = inComments; }
    void SetPresetUserComments(const std::u16string& inText) override { mValues.userComments = inText; }
    void SetWriteParamContainers(bool inWriteFilter, bool inWritePostProc) override;
    std::uint32_t GetExportXMPOptionKey() const override { return mValues.xmpOptions; }
    void SetExportXMPOptionKey(std::uint32_t inOptions) override { mValues.xmpOptions = inOptions; }

    /// Guarded, unlike the other values: every list that finds the preset's file sets it, on any thread.
    void SetPresetFilePath(const std::u16string& inPath) override;
    std::u16string GetPresetFilePath() const override;

private:
    static constexpr std::uint32_t kSerializationVersion = 6;
    static constexpr XMPExportOptions kDefaultXMPOptions =
        kXMPExportOptionEmbed | kXMPExportOptionKeepMarkers;

    /// What a clone takes over as it is.
    struct Values
    {
        std::u16string name;
        std::u16string nameKey;
        std::u16string comments;
        std::u16string userComments;
        std::u16string exporterName;
        std::uint32_t exporterClassID = 0;
        std::uint32_t exporterFileType = 0;
        bool cropState = false;
        ParamRect cropRect;
        std::int32_t cropType = 0;
        bool deinterlaceState = false;
        bool doAudio = true;
        bool doVideo = true;
        bool doEmulation = true;
        bool useMaximumRenderQuality = false;
        bool usePreview = false;
        bool useFrameBlending = false;
        bool writeFilterParams = true;
        bool writePostProcParams = true;
        std::uint32_t xmpOptions = kDefaultXMPOptions;
    };

    void ReadComments(const CV::DataReader& inReader);
    void ReadExporter(const CV::DataReader& inReader);
    void ReadIdentity(const CV::DataReader& inReader);
    void ReadSwitches(const CV::DataReader& inReader);
    void ReadStandardFilters(const CV::DataReader& inGroup);
    void WriteExporter(CV::DataWriter& ioWriter) const;
    void WriteSwitches(CV::DataWriter& ioWriter) const;
    void WriteStandardFilters(CV::DataWriter inGroup) const;

    Values mValues;
    Guid mID = Guid::CreateUnique();
    SV::ParamContainerRef mExportParams;
    SV::ParamContainerRef mFilterParams;
    SV::ParamContainerRef mPostProcParams;
    mutable std::mutex mFilePathLock;
    std::u16string mFilePath;
};

} // namespace Ortiva
