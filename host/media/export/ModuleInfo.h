#pragma once

#include <host/codec/Export.h>
#include <host/media/ExporterModule.h>

#include <span>

namespace RQ {

enum class OutputKind
{
    kMovie,  ///< H.264 and AAC
    kSound,  ///< 16-bit PCM
    kStills, ///< one image, or one for each frame
};

struct OutputType
{
    std::u16string_view extension; ///< in lower case, without a dot
    Codec::Container container;
};

/// All that tells one exporter module from another.
struct ModuleInfo
{
    std::uint32_t classID;
    std::uint32_t fileType;
    std::u16string_view displayName;
    OutputKind kind;
    OutputType usualType;
    std::optional<OutputType> otherType = {};
    bool hasAspectCode = false; ///< in place of a pixel aspect ratio

    bool HasVideo() const { return kind != OutputKind::kSound; }
    bool HasAudio() const { return kind != OutputKind::kStills; }

    /// The usual type unless the extension, which has no dot and any letter case, is the other one's.
    OutputType TypeForExtension(std::u16string_view inExtension) const;
    OutputType TypeForPath(std::u16string_view inPath) const;
};

std::span<const ModuleInfo> GetModuleTable();

/// Null when there is none.
const ModuleInfo* FindModuleInfo(std::uint32_t inFileType, std::uint32_t inClassID);

/// inInfo is a row of the table.
ZUL::InterfaceRef<IExporterModule> MakeExporterModule(const ModuleInfo& inInfo);

} // namespace RQ
