/*
 * Finds the packets of a box-based file in both of their places, retires old ones and gets space
 * for new ones. The derived containers choose which place comes first and call these steps. Blocks
 * hold plain file positions, so they must be read again once MakeRoom has exchanged mFile.
 */
#include "MovieContainer.h"

#include "Boxes.h"
#include "MovieCopy.h"

#include <limits>

namespace VantrelXMP {

bool MovieContainer::Recognizes(const MediaFile& inFile)
{
    return ReadBoxes(inFile).Find(kMovieHeaderBox) != nullptr;
}

std::vector<Block> MovieContainer::FindTopLevelPackets() const
{
    std::vector<Block> packets;
    for (Block box : ReadBoxes(*mFile).blocks) {
        if (box.type == kExtensionBox && box.ContentSize() >= kPacketExtensionID.size() &&
            mFile->Read(box.content, kPacketExtensionID.size()) == kPacketExtensionID) {
            // From here on content means the bare packet, without the identifier. begin still
            // points at the box's header, which Retire needs to change the type.
            box.content += kPacketExtensionID.size();
            packets.push_back(box);
        }
    }
    return packets;
}

std::vector<Block> MovieContainer::FindUserDataPackets() const
{
    std::vector<Block> packets;
    for (const Block& child : ReadBoxes(*mFile, MovieHeaderOf(ReadBoxes(*mFile))).blocks) {
        if (child.type != kUserDataBox)
            continue;
        for (const Block& box : ReadBoxes(*mFile, child).blocks) {
            if (box.type == kUserDataPacketBox)
                packets.push_back(box);
        }
    }
    return packets;
}

std::optional<Container::Extent> MovieContainer::FirstOf(const std::vector<Block>& inPreferred,
                                                         const std::vector<Block>& inOthers)
{
    const std::vector<Block>& packets = inPreferred.empty() ? inOthers : inPreferred;
    if (packets.empty())
        return std::nullopt;
    return Extent{packets.front().content, packets.front().ContentSize()};
}

void MovieContainer::Retire(const std::vector<Block>& inPackets)
{
    for (const Block& packet : inPackets) {
        // Only the type changes, not the size, so no box behind it moves and no chunk offset needs
        // a correction.
        SetBoxType(*mFile, packet.begin, kFillerBox);
        Erase({packet.content, packet.ContentSize()});
    }
}

bool MovieContainer::CloseLastBox(const BlockRow& inBoxes)
{
    const Block& last = inBoxes.blocks.back();
    const std::uint64_t size = last.end - last.begin;
    // inBoxes must not be empty. The field differs from the real size only when it holds 0, which
    // occurs just in the short header; hence the 32-bit limit below.
    if (mFile->Read(SizeFieldOf(last)) == size)
        return true;
    if (size > std::numeric_limits<std::uint32_t>::max())
        return false;
    mFile->Write(SizeFieldOf(last), size);
    return true;
}

void MovieContainer::MakeRoom(std::uint64_t inSize)
{
    InsertRoomAfterMovieHeader(*mFile, inSize);
    // The path now leads to the copy, while the old descriptor still reads the former file, so the
    // file is opened anew.
    mFile = std::make_unique<MediaFile>(mFile->GetPath(), MediaFile::Access::kUpdate);
}

} // namespace VantrelXMP
