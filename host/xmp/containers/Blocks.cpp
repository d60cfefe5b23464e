/*
 * Works out where in a row of blocks new data may go. ListRooms joins neighbouring filler blocks
 * into rooms, FindRoom picks one, and FillerAfter and PaddingAfter split what the data leaves
 * over, so that the room stays fully covered.
 */
#include "Blocks.h"

#include <host/xmp/Error.h>

#include <algorithm>

namespace VantrelXMP {
namespace {

std::uint64_t LeftOver(const Room& inRoom, std::uint64_t inSize)
{
    const std::uint64_t size = inRoom.end - inRoom.begin;
    // std::min keeps the result at 0 when the data outgrows a room at the end of the file.
    return size - std::min(size, inSize);
}

} // namespace

const Block* BlockRow::Find(std::string_view inType) const
{
    const auto found = std::ranges::find(blocks, inType, &Block::type);
    return found == blocks.end() ? nullptr : &*found;
}

void BlockRow::RequireIntact() const
{
    if (!isIntact)
        throw XMP_Error("The file's structure is damaged");
}

std::uint64_t Room::FillerAfter(std::uint64_t inSize) const
{
    const std::uint64_t leftOver = LeftOver(*this, inSize);
    // A filler block needs an 8-byte header. In a room of 100 bytes, 90 leave a filler of 10,
    // while 95 leave 5 bytes of padding.
    return leftOver >= kBlockHeaderSize ? leftOver : 0;
}

std::uint64_t Room::PaddingAfter(std::uint64_t inSize) const
{
    return LeftOver(*this, inSize) - FillerAfter(inSize);
}

std::vector<Room> ListRooms(const BlockRow& inRow, bool (*inIsFiller)(const Block&), FileOffset inFileSize)
{
    std::vector<Room> rooms;
    const auto add = [&](FileOffset inBegin, FileOffset inEnd) {
        // A block that starts where the last room ends extends it.
        if (rooms.empty() || rooms.back().end != inBegin)
            rooms.push_back({.begin = inBegin});
        rooms.back().end = inEnd;
        rooms.back().canGrow = inEnd >= inFileSize;
    };
    for (const Block& block : inRow.blocks) {
        if (inIsFiller(block))
            add(block.begin, block.end);
    }
    // Adds an empty room that can grow, or marks a filler run ending there as growable.
    if (inRow.end >= inFileSize)
        add(inRow.end, inRow.end);
    return rooms;
}

std::optional<Room> FindRoom(std::span<const Room> inRooms, std::uint64_t inSize)
{
    // A growable room holds any size but comes last, so earlier gaps are used first.
    const auto found =
        std::ranges::find_if(inRooms, [&](const Room& inRoom) { return inRoom.Holds(inSize); });
    return found == inRooms.end() ? std::nullopt : std::optional(*found);
}

} // namespace VantrelXMP
