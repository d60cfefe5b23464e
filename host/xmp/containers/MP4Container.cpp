#include "MP4Container.h"

#include "Boxes.h"

namespace VantrelXMP {

std::optional<Container::Extent> MP4Container::FindPacket() const
{
    return FirstOf(FindTopLevelPackets(), FindUserDataPackets());
}

/// The packet is written from where it stands, since it may be large.
void MP4Container::ReplacePacket(std::string inPacket)
{
    const std::uint64_t head = kBlockHeaderSize + kPacketExtensionID.size();
    const std::uint64_t size = head + inPacket.size();
    std::optional<Room> room = ClaimRoom(size);
    if (!room) {
        MakeRoom(size);
        room = ClaimRoom(size).value();
    }

    const std::vector<Block> oldPackets = FindTopLevelPackets();
    std::string tail(room->PaddingAfter(size), ' ');
    if (const std::uint64_t filler = room->FillerAfter(size))
        tail += BoxHeader(kFillerBox, filler);
    mFile->Write(room->begin,
                 BoxHeader(kExtensionBox, size + room->PaddingAfter(size)).append(kPacketExtensionID));
    mFile->Write(room->begin + head, inPacket);
    mFile->Write(room->begin + size, tail);

    Retire(oldPackets);
    Retire(FindUserDataPackets());
}

/// Nothing when no filler is large enough and no box can follow the last.
std::optional<Room> MP4Container::ClaimRoom(std::uint64_t inSize)
{
    const BlockRow boxes = ReadBoxes(*mFile);
    boxes.RequireIntact();
    const std::optional<Room> room = FindRoom(ListRooms(boxes, IsFillerBox, mFile->GetSize()), inSize);
    return room->begin < boxes.end || CloseLastBox(boxes) ? room : std::nullopt;
}

} // namespace VantrelXMP
