#pragma once

#include "Blocks.h"
#include "Container.h"

namespace VantrelXMP {

/// The files that are made of boxes. Either of the two places for a packet is read in each kind, and a write
/// leaves a packet only in the kind's own place.
class MovieContainer : public Container
{
public:
    using Container::Container;

    static bool Recognizes(const MediaFile& inFile);

protected:
    /// The packets of the top-level "uuid" boxes, and of the "XMP_" boxes in the movie's user data.
    std::vector<Block> FindTopLevelPackets() const;
    std::vector<Block> FindUserDataPackets() const;

    /// The first of inPreferred, else of inOthers.
    static std::optional<Extent> FirstOf(const std::vector<Block>& inPreferred,
                                         const std::vector<Block>& inOthers);

    /// Turns the boxes into filler.
    void Retire(const std::vector<Block>& inPackets);

    /// Gives a last box that runs to the end of the file its size, so that another can follow it.
    /// False when its header has no room for so large a number.
    bool CloseLastBox(const BlockRow& inBoxes);

    /// Goes on with a copy of the file that has inSize more bytes of filler behind the movie header.
    void MakeRoom(std::uint64_t inSize);

    static constexpr std::string_view kUserDataBox = "udta";
    static constexpr std::string_view kUserDataPacketBox = "XMP_";
    static constexpr std::string_view kExtensionBox = "uuid";
    static constexpr std::string_view kPacketExtensionID =
        "\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC";
};

} // namespace VantrelXMP
