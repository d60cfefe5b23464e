/*
 * Keeps the constant table of exporter modules and answers questions from it: which row fits a
 * file type and class, and which output type fits an extension or a path. ExporterModule presents
 * one row as an IExporterModule and holds no data of its own. The rows are static, so pointers,
 * references and views into them stay valid for as long as the program runs.
 */
#include "export/ModuleInfo.h"

#include <host/foundation/Component.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

namespace RQ {
namespace {

using Codec::Container;
using tzacore::utility::FoldCase;

// clang-format off
constexpr ModuleInfo kModules[] = {
    {kExporterClassKOV,  kFileTypeH264,      u"H.264",            OutputKind::kMovie,
     {u"mp4", Container::kMP4}, OutputType{u"3gp", Container::k3GP}, /*hasAspectCode=*/true},
    {kExporterClassKOV,  kFileTypeF4V,       u"FLV | F4V",        OutputKind::kMovie,
     {u"f4v", Container::kF4V}},
    {kExporterClassHost, kFileTypeQuickTime, u"QuickTime",        OutputKind::kMovie,
     {u"mov", Container::kQuickTime}},
    {kExporterClassHost, kFileTypeWave,      u"Windows Waveform", OutputKind::kSound,
     {u"wav", Container::kWave}},
    {kExporterClassHost, kFileTypeTIFF,      u"TIFF",             OutputKind::kStills,
     {u"tif", Container::kTIFF}, OutputType{u"tiff", Container::kTIFF}},
};
// clang-format on

class ExporterModule : public ZUL::Component<ExporterModule, IExporterModule>
{
public:
    explicit ExporterModule(const ModuleInfo& inInfo) : mInfo(inInfo) {}

    std::uint32_t GetClassID() const override { return mInfo.classID; }
    std::uint32_t GetFileType() const override { return mInfo.fileType; }
    std::u16string GetDisplayName() const override { return std::u16string(mInfo.displayName); }
    bool CanExportVideo() const override { return mInfo.HasVideo(); }
    bool CanExportAudio() const override { return mInfo.HasAudio(); }
    bool IsStillExporter() const override { return mInfo.kind == OutputKind::kStills; }
    std::u16string GetFileExtension() const override { return std::u16string(mInfo.usualType.extension); }

    bool Operation14(std::u16string_view inExtension) const override
    {
        // TypeForExtension falls back to the usual type, so its answer has to be compared with the
        // input again. For H.264, "3GP" gives "3gp" and matches, while "avi" gives "mp4" and does
        // not.
        return mInfo.TypeForExtension(inExtension).extension == FoldCase(inExtension);
    }

private:
    // A reference, not a copy, so the row has to outlive the component. Rows of kModules do; a
    // temporary ModuleInfo would not.
    const ModuleInfo& mInfo;
};

} // namespace

OutputType ModuleInfo::TypeForExtension(std::u16string_view inExtension) const
{
    // Only the input is folded, which relies on the table being in lower case. An unknown or empty
    // extension gets the usual type, not a failure.
    return otherType && otherType->extension == FoldCase(inExtension) ? *otherType : usualType;
}

OutputType ModuleInfo::TypeForPath(std::u16string_view inPath) const
{
    // The extension part begins with a dot, which erase removes: "clip.3GP" leads to "3GP" and so
    // to Container::k3GP. For a path without an extension, erasing from the empty string does
    // nothing and the usual type results.
    return TypeForExtension(ZUL::PathUtils::GetExtensionPart(inPath).erase(0, 1));
}

std::span<const ModuleInfo> GetModuleTable()
{
    return kModules;
}

const ModuleInfo* FindModuleInfo(std::uint32_t inFileType, std::uint32_t inClassID)
{
    for (const ModuleInfo& module : kModules) {
        // Both values have to match; a known file type under the other class gives null.
        if (module.fileType == inFileType && module.classID == inClassID)
            return &module;
    }
    return nullptr;
}

ZUL::InterfaceRef<IExporterModule> MakeExporterModule(const ModuleInfo& inInfo)
{
    return ZUL::MakeComponent<ExporterModule>(inInfo);
}

} // namespace RQ
