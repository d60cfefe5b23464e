#pragma once

#include <ortiva/Types.h>

#include <host/xmp/DocOpsTemporal.h>

/// What all of the XMP code shares: the host's names, and the round trip of a packet.
namespace Ortiva {

namespace bext = VantrelXMP::bext;
namespace dc = VantrelXMP::dc;
namespace stDim = VantrelXMP::stDim;
namespace xmp = VantrelXMP::xmp;
namespace xmpDM = VantrelXMP::xmpDM;
namespace xmpMM = VantrelXMP::xmpMM;

using tzatemporalxmp::XMPDocOpsTemporal;
using tzatemporalxmp::XMPTrack;
using VantrelXMP::TXMPDocOps;
using VantrelXMP::TXMPMeta;
using VantrelXMP::TXMPUtils;
using XMPMarker = tzatemporalxmp::XMPTemporalMetadataInfo;
using XMPName = VantrelXMP::Name;

/// Raises XMP_Error for a packet that does not parse. An empty one has no properties.
inline TXMPMeta ParsePacket(const BinaryData& inPacket)
{
    return TXMPMeta::ParseFromBuffer(inPacket.GetBytes());
}

inline BinaryData SerializePacket(const TXMPMeta& inMeta)
{
    return BinaryData(inMeta.SerializeToBuffer());
}

/// Runs a step whose failure must not keep the following ones from running.
template <class Step>
void Attempt(Step inStep) noexcept
{
    try {
        inStep();
    } catch (...) {
    }
}

} // namespace Ortiva
