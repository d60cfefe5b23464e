#pragma once

#include <ortiva/Types.h>

#include <host/media/ExporterModule.h>

namespace Ortiva {

/// The two numbers by which presets are matched to an exporter module.
struct ExporterKey
{
    static ExporterKey OfModule(const RQ::IExporterModule& inModule)
    {
        return {.fileType = inModule.GetFileType(), .classID = inModule.GetClassID()};
    }

    /// For an IPreset or a ProxyPreset.
    template <class PresetOrProxy>
    static ExporterKey OfPreset(const PresetOrProxy& inPreset)
    {
        return {.fileType = inPreset.GetExporterFileType(), .classID = inPreset.GetExporterClassID()};
    }

    auto operator<=>(const ExporterKey&) const = default;

    std::uint32_t fileType = 0;
    std::uint32_t classID = 0;
};

} // namespace Ortiva
