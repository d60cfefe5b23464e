#pragma once

#include "Packet.h"

#include <ortiva/XMPProperties.h>

namespace Ortiva {

/// PropagateInternalPropertiesToXMP for a packet that is parsed already.
void PropagateInternalProperties(TXMPMeta& ioMeta, bool inWriteTechnical,
                                 const InternalXMPProperties& inProperties);

} // namespace Ortiva
