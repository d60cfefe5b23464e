/*
 * Creates the host's exporter objects: the manager comes from the class factory, and the manager
 * then makes an exporter from a sequence's track groups and markers and from the file type and
 * class of a module.
 */
#include "ExporterInstance.h"

#include <host/foundation/ClassFactory.h>
#include <host/project/Markers.h>

namespace Ortiva {

InterfaceRef<RQ::IExporterManager> CreateExporterManager()
{
    return ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);
}

InterfaceRef<RQ::IExporter> CreateExporterInstance(const InterfaceRef<CV::ISequence>& inSequence,
                                                   const RQ::IExporterModule& inModule)
{
    const InterfaceRef<CV::IVideoTrackGroup> video(inSequence->GetTrackGroup(CV::kMediaType_Video));
    const InterfaceRef<CV::IAudioTrackGroup> audio(inSequence->GetTrackGroup(CV::kMediaType_Audio));
    const auto containers =
        ZUL::CreateInstance<SV::IExporterParamContainerFactory>(SV::kExporterParamContainerFactoryClassID);
    // The parameter container is optional: without its factory the exporter is requested with a
    // null one. A missing manager raises instead.
    return CreateExporterManager()->CreateExporter(video, audio, InterfaceRef<CV::IMarkerOwner>(inSequence),
                                                   inModule.GetFileType(), inModule.GetClassID(),
                                                   containers ? containers->CreateParamContainer() : nullptr);
}

} // namespace Ortiva
