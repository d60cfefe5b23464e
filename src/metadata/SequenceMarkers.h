#pragma once

#include "Packet.h"

#include <host/project/Sequence.h>

namespace Ortiva {

/// SetMarkersFromXMP over a packet that is parsed already, which must not change meanwhile. Raises what
/// placing a marker raises.
void PlaceMarkersFromXMP(const std::shared_ptr<const TXMPMeta>& inMeta,
                         const InterfaceRef<CV::ISequence>& inSequence, bool inDropPantry);

} // namespace Ortiva
