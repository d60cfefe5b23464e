#pragma once

#include <ortiva/Types.h>

#include <string>
#include <vector>

namespace SV {
class IExporterParamContainer;
}

namespace Ortiva {

/// One complete set of encoding choices for one exporter module. The class ID is kKOVPresetClassID.
///
/// A preset has no lock. One that was read from a file is shared with every other reader of that file, so
/// change a Clone of it unless they should all see the change.
class IPreset : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"A62D3992-7F16-49D7-B311-4A314A07F11D"};

    /// In the user's language.
    virtual std::u16string GetPresetName() const = 0;

    /// The same in every language: taken from the stored name where that is a localization key, and
    /// otherwise the preset ID as text. Renaming and cloning a preset that was read leave it as it is.
    virtual std::u16string GetPresetNameKey() const = 0;

    virtual std::u16string GetPresetComments() const = 0;
    virtual std::u16string GetPresetUserComments() const = 0;

    virtual std::u16string GetExporterName() const = 0;

    /// Together the class ID and the file type say which exporter module the preset is for.
    virtual std::uint32_t GetExporterClassID() const = 0;
    virtual std::uint32_t GetExporterFileType() const = 0;

    /// The preset's own containers, not copies. Each may be empty.
    virtual InterfaceRef<SV::IExporterParamContainer> GetExportParamContainer() const = 0;
    virtual InterfaceRef<SV::IExporterParamContainer> GetFilterParamContainer() const = 0;
    virtual InterfaceRef<SV::IExporterParamContainer> GetPostProcParamContainer() const = 0;

    virtual bool GetCropState() const = 0;
    virtual std::int32_t GetCropType() const = 0;

    /// The pixels cut from each edge.
    virtual ParamRect GetCropRect() const = 0;

    virtual bool GetDeinterlaceState() const = 0;
    virtual bool GetDoAudio() const = 0;
    virtual bool GetDoVideo() const = 0;

    /// Whether a finished mobile output goes to the device preview.
    virtual bool GetDoEmulation() const = 0;

    virtual bool GetUseMaximumRenderQuality() const = 0;
    virtual bool GetUsePreview() const = 0;
    virtual bool GetUseFrameBlending() const = 0;
    virtual Guid GetPresetID() const = 0;

    /// A copy with a new preset ID and containers of its own.
    virtual InterfaceRef<IPreset> Clone() const = 0;

    virtual void SetPresetName(const std::u16string& inName) = 0;
    virtual void SetPresetComments(const std::u16string& inComments) = 0;
    virtual void SetPresetUserComments(const std::u16string& inComments) = 0;

    /// Whether these two containers are stored when the preset is written; at first both are.
    virtual void SetWriteParamContainers(bool inWriteFilter, bool inWritePostProc) = 0;

    /// The kXMPExportOption bits.
    virtual std::uint32_t GetExportXMPOptionKey() const = 0;
    virtual void SetExportXMPOptionKey(std::uint32_t inOptions) = 0;
};

using PresetList = std::vector<InterfaceRef<IPreset>>;

/// Marks an object as a preset; it has no operations of its own.
class IPresetAttributes : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"2E9BEEBE-978E-4F1C-BD9D-9F290EAC0B07"};
};

/// For preset handlers: the file in which a list found the preset. It is never stored.
class IPresetPrivate : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"172D2CA7-6F6D-40D5-9F55-2C0C61C59E0C"};

    virtual void SetPresetFilePath(const std::u16string& inPath) = 0;
    virtual std::u16string GetPresetFilePath() const = 0;
};

} // namespace Ortiva
