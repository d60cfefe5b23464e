#pragma once

#include "Packet.h"

#include <memory>

namespace Ortiva {

/// A source's packet with its tree, parsed once for an encode and read by each of its steps: the start
/// timecode, the markers and the trim. The steps that only read take the tree by reference; the trim, the
/// last of them, takes the tree itself, so that no step makes a second tree.
struct SourcePacket
{
    BinaryData bytes;
    std::shared_ptr<TXMPMeta> tree; ///< null for an empty packet, one that does not parse, and once taken
};

/// Parses inPacket. A packet that does not parse gets no tree and raises nothing: the XMP writer meets the
/// same bytes and logs why they are left out.
SourcePacket ParseSourcePacket(const BinaryData& inPacket);

} // namespace Ortiva
