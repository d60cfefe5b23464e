/*
 * Lists the modules of the module table, finds one by file type and class ID, and creates
 * exporters for it. The host gets at the class by its ID through the class factory, once
 * RegisterExporterManager has run. The manager itself keeps no state.
 */
#include <host/media/ExporterManager.h>

#include "Classes.h"
#include "export/Exporter.h"

#include <host/foundation/ClassFactory.h>

namespace RQ {
namespace {

using ZUL::InterfaceRef;

class ExporterManager : public ZUL::Component<ExporterManager, IExporterManager>
{
public:
    std::vector<InterfaceRef<IExporterModule>> GetExporterModules() const override
    {
        std::vector<InterfaceRef<IExporterModule>> modules;
        for (const ModuleInfo& module : GetModuleTable())
            modules.push_back(MakeExporterModule(module));
        return modules;
    }

    InterfaceRef<IExporterModule> FindExporterModule(std::uint32_t inFileType,
                                                     std::uint32_t inClassID) const override
    {
        const ModuleInfo* const module = FindModuleInfo(inFileType, inClassID);
        // Null tells the caller that no module has this pair of IDs.
        return module ? MakeExporterModule(*module) : nullptr;
    }

    // These formats hold markers in their XMP only, which is not the exporter's to write.
    InterfaceRef<IExporter> CreateExporter(const InterfaceRef<CV::IVideoTrackGroup>& inVideo,
                                           const InterfaceRef<CV::IAudioTrackGroup>& inAudio,
                                           const InterfaceRef<CV::IMarkerOwner>&, std::uint32_t inFileType,
                                           std::uint32_t inClassID,
                                           const SV::ParamContainerRef& inValues) override
    {
        const ModuleInfo* const module = FindModuleInfo(inFileType, inClassID);
        if (!module)
            return nullptr;
        // The exporter keeps a reference to the module's record and does not copy it.
        const auto exporter = ZUL::MakeComponent<Exporter>(*module, inVideo, inAudio);
        // Values that the module cannot use stay at their defaults, and a null container leaves
        // them all there.
        exporter->SetParamContainer(inValues);
        return exporter;
    }
};

} // namespace

void RegisterExporterManager()
{
    ZUL::ClassFactory::RegisterComponent<ExporterManager>(kExporterManagerClassID, "ExporterManager");
}

} // namespace RQ
