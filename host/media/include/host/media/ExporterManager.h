#pragma once

#include <host/media/Exporter.h>

namespace CV {
class IAudioTrackGroup;
class IMarkerOwner;
class IVideoTrackGroup;
} // namespace CV

namespace RQ {

/// The way into the exporter host.
class IExporterManager : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"D3092DCF-904A-4A97-B4CA-66AED7540D57"};

    virtual std::vector<ZUL::InterfaceRef<IExporterModule>> GetExporterModules() const = 0;

    /// Empty when there is no such module.
    virtual ZUL::InterfaceRef<IExporterModule> FindExporterModule(std::uint32_t inFileType,
                                                                  std::uint32_t inClassID) const = 0;

    /// A new instance that exports the two track groups, with inValues as by SetParamContainer; empty when
    /// there is no such module. Any of the handles may be empty. The markers are for formats that hold
    /// markers outside their XMP.
    virtual ZUL::InterfaceRef<IExporter>
    CreateExporter(const ZUL::InterfaceRef<CV::IVideoTrackGroup>& inVideo,
                   const ZUL::InterfaceRef<CV::IAudioTrackGroup>& inAudio,
                   const ZUL::InterfaceRef<CV::IMarkerOwner>& inMarkers, std::uint32_t inFileType,
                   std::uint32_t inClassID, const SV::ParamContainerRef& inValues) = 0;
};

inline constexpr ZUL::Guid kExporterManagerClassID{"BFBBBB19-6B9D-4529-ADCC-5B356BB59CE9"};

} // namespace RQ
