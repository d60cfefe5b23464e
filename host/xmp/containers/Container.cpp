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

/// A piece at a time: the old packet may be as large as the new one, whose text is still held.
void Container::Erase(const Extent& inPacket)
{
    constexpr std::uint64_t kPiece = 256 << 10;
    const std::uint64_t size = std::min(inPacket.size, kLargestPacketWritten);
    const std::string zeros(std::min(size, kPiece), '\0');
    for (std::uint64_t done = 0; done < size; done += zeros.size())
        mFile->Write(inPacket.offset + done, std::string_view(zeros).substr(0, size - done));
}

} // namespace VantrelXMP
