#pragma once

#include "MediaFile.h"

#include <optional>
#include <span>

/// What movie files and RIFF files have in common: a row of blocks (boxes or chunks), some of them only
/// filler.
namespace VantrelXMP {

/// A type and a 32-bit size, in either order.
inline constexpr std::uint64_t kBlockHeaderSize = 8;
inline constexpr std::size_t kBlockTypeSize = 4;

struct Block
{
    std::string type;
    FileOffset begin = 0;
    FileOffset content = 0;
    FileOffset end = 0;

    std::uint64_t ContentSize() const { return end - content; }
};

/// The blocks of a stretch of a file, as far as they could be told apart.
struct BlockRow
{
    /// Reading stops here, so that a file of nothing but headers cannot claim all memory.
    static constexpr std::size_t kMostBlocks = 1 << 20;

    /// The first of that type, or null.
    const Block* Find(std::string_view inType) const;

    /// Raises XMP_Error unless the blocks fill their stretch: appending to a damaged row would be lost in it.
    void RequireIntact() const;

    std::vector<Block> blocks;
    FileOffset end = 0; ///< of the last block
    bool isIntact = false;
};

/// Bytes that may be overwritten.
struct Room
{
    FileOffset begin = 0;
    FileOffset end = 0;
    bool canGrow = false; ///< the file ends with it

    bool Holds(std::uint64_t inSize) const { return canGrow || inSize <= end - begin; }

    /// What inSize bytes leave over is either enough for a filler block, or must be padded away.
    std::uint64_t FillerAfter(std::uint64_t inSize) const;
    std::uint64_t PaddingAfter(std::uint64_t inSize) const;
};

/// Each run of filler blocks, in order, and lastly the end of the file if no run reaches it.
std::vector<Room> ListRooms(const BlockRow& inRow, bool (*inIsFiller)(const Block&), FileOffset inFileSize);

/// The first that holds inSize bytes.
std::optional<Room> FindRoom(std::span<const Room> inRooms, std::uint64_t inSize);

} // namespace VantrelXMP
