#include "ExporterInstance.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterManager.h>
#include <host/project/Markers.h>

namespace Ortiva {

InterfaceRef<RQ::IExporter> CreateExporterForSequence(const InterfaceRef<CV::ISequence>& inSequence,
                                                      std::uint32_t inFileType, std::uint32_t inClassID)
{
    const InterfaceRef<CV::IVideoTrackGroup> video(inSequence->GetTrackGroup(CV::kMediaType_Video));
    const InterfaceRef<CV::IAudioTrackGroup> audio(inSequence->GetTrackGroup(CV::kMediaType_Audio));
    const auto manager = ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);
    const auto containers =
        ZUL::CreateInstance<SV::IExporterParamContainerFactory>(SV::kExporterParamContainerFactoryClassID);

    return manager->CreateExporter(video, audio, InterfaceRef<CV::IMarkerOwner>(inSequence), inFileType,
                                   inClassID, containers ? containers->CreateParamContainer() : nullptr);
}

} // namespace Ortiva
