#include "Container.h"

#include <host/xmp/Error.h>

#include <algorithm>

namespace VantrelXMP {

std::optional<std::string> Container::ReadPacket() const
{
    const std::optional<Extent> packet = FindPacket();
    if (!packet)
        return std::nullopt;
    if (packet->size > kLargestPacket)
        throw XMP_Error("The file's packet is too large");
    return mFile->Read(packet->offset, packet->size);
}

void Container::WritePacket(std::string inPacket)
{
    ReplacePacket(std::move(inPacket));
    mFile->Commit();
}

void Container::Erase(const Extent& inPacket)
{
    mFile->Write(inPacket.offset, std::string(std::min(inPacket.size, kLargestPacketWritten), '\0'));
}

} // namespace VantrelXMP
