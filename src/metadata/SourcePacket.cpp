#include "SourcePacket.h"

namespace Ortiva {

SourcePacket ParseSourcePacket(const BinaryData& inPacket)
{
    SourcePacket packet{.bytes = inPacket, .tree = nullptr};
    if (inPacket.IsEmpty())
        return packet;
    try {
        packet.tree = std::make_shared<TXMPMeta>(ParsePacket(inPacket));
    } catch (const VantrelXMP::XMP_Error&) {
        // Damaged metadata must not cost the encode.
    }
    return packet;
}

} // namespace Ortiva
