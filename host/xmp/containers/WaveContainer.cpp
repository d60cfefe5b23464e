/*
 * Lists the chunks of a RIFF or RF64 file that holds WAVE audio, and uses that list to find the
 * packet or the room for a new one. ReplacePacket writes the new chunk first, then corrects the
 * form's size if the file may have grown, and turns the old packet chunks into filler last. The
 * old packet thus stays in place until the new one is written.
 */
#include "WaveContainer.h"

#include <host/xmp/Error.h>

#include <algorithm>

namespace VantrelXMP {
namespace {

constexpr ByteOrder kOrder = ByteOrder::kLittleEndian;
constexpr std::size_t kSizeWidth = 4;
constexpr FileOffset kFirstChunk = kBlockHeaderSize + kBlockTypeSize;

constexpr std::string_view kPacketChunk = "_PMX";
constexpr std::string_view kFillerChunk = "JUNK";
constexpr std::string_view kSamplesChunk = "data";

/// The 64-bit form keeps the sizes that may need it in its first chunk.
constexpr std::string_view kLargeForm = "RF64";
constexpr std::string_view kLargeSizesChunk = "ds64";
// The first chunk starts at 12 and its content at 20, so the form's size is at 20 and the samples'
// size at 28.
constexpr NumberField kLargeFormSize{kFirstChunk + kBlockHeaderSize, 8, kOrder};
constexpr NumberField kLargeSamplesSize{kLargeFormSize.offset + kLargeFormSize.width, 8, kOrder};

NumberField SizeFieldOf(FileOffset inChunk)
{
    return {inChunk + kBlockTypeSize, kSizeWidth, kOrder};
}

bool IsLargeForm(const MediaFile& inFile)
{
    // The range check comes first because the reads after it rely on it. The last test makes sure
    // that the chunk is long enough for both 8-byte sizes.
    return inFile.Contains(kLargeSamplesSize.offset, kLargeSamplesSize.width) &&
           inFile.Read(0, kBlockTypeSize) == kLargeForm &&
           inFile.Read(kFirstChunk, kBlockTypeSize) == kLargeSizesChunk &&
           inFile.Read(SizeFieldOf(kFirstChunk)) >= kLargeFormSize.width + kLargeSamplesSize.width;
}

NumberField FormSizeField(const MediaFile& inFile)
{
    return IsLargeForm(inFile) ? kLargeFormSize : SizeFieldOf(0);
}

/// A chunk ends with the pad byte that follows an odd size. Some writers leave out the last one.
BlockRow ReadChunks(const MediaFile& inFile)
{
    const bool isLargeForm = IsLargeForm(inFile);
    const std::uint64_t formSize = inFile.Read(FormSizeField(inFile));
    // A form that claims more than the file holds is cut to the file's end. The subtraction needs
    // a file of at least a header's size, which Recognizes establishes.
    const FileOffset formEnd = kBlockHeaderSize + std::min(formSize, inFile.GetSize() - kBlockHeaderSize);

    BlockRow row{.end = kFirstChunk};
    while (row.end + kBlockHeaderSize <= formEnd && row.blocks.size() < BlockRow::kMostBlocks) {
        const std::string type = inFile.Read(row.end, kBlockTypeSize);
        const FileOffset content = row.end + kBlockHeaderSize;
        const std::uint64_t size =
            inFile.Read(isLargeForm && type == kSamplesChunk ? kLargeSamplesSize : SizeFieldOf(row.end));
        // Compared this way round because content + size could overflow with a 64-bit size. The
        // loop's condition keeps content within formEnd.
        if (size > formEnd - content)
            break;
        row.blocks.push_back({type, row.end, content, content + size + size % 2});
        row.end = row.blocks.back().end;
    }
    // The end may lie one past formEnd, when the last chunk has an odd size and no pad byte.
    row.isIntact = row.end >= formEnd && row.Find(kSamplesChunk);
    return row;
}

bool IsFillerChunk(const Block& inChunk)
{
    return inChunk.type == kFillerChunk;
}

std::string ChunkHeader(std::string_view inType, std::uint64_t inContentSize)
{
    return std::string(inType) + EncodeNumber(inContentSize, kSizeWidth, kOrder);
}

} // namespace

bool WaveContainer::Recognizes(const MediaFile& inFile)
{
    return inFile.Contains(0, kFirstChunk) &&
           (inFile.Read(0, kBlockTypeSize) == "RIFF" || IsLargeForm(inFile)) &&
           inFile.Read(kBlockHeaderSize, kBlockTypeSize) == "WAVE";
}

std::optional<Container::Extent> WaveContainer::FindPacket() const
{
    const BlockRow chunks = ReadChunks(*mFile);
    const Block* const packet = chunks.Find(kPacketChunk);
    if (!packet)
        return std::nullopt;
    // The size comes from the chunk's own field, since the block's end also counts a pad byte.
    return Extent{packet->content, mFile->Read(SizeFieldOf(packet->begin))};
}

/// The packet is written from where it stands, since it may be large.
void WaveContainer::ReplacePacket(std::string inPacket)
{
    const BlockRow chunks = ReadChunks(*mFile);
    chunks.RequireIntact();

    // An even size spares the pad byte, which some readers forget.
    const std::uint64_t size = kBlockHeaderSize + inPacket.size() + inPacket.size() % 2;
    const std::optional<Room> room = FindRoom(ListRooms(chunks, IsFillerChunk, mFile->GetSize()), size);
    if (!room)
        throw XMP_Error("The file has no room for XMP, and other data follows its last chunk");

    std::string tail(inPacket.size() % 2 + room->PaddingAfter(size), ' ');
    // Taken before a filler header joins the tail, as that header begins a chunk of its own. A
    // packet of 101 bytes without further padding gives 102.
    const std::uint64_t content = inPacket.size() + tail.size();
    if (const std::uint64_t filler = room->FillerAfter(size))
        tail += ChunkHeader(kFillerChunk, filler - kBlockHeaderSize);
    mFile->Write(room->begin, ChunkHeader(kPacketChunk, content));
    mFile->Write(room->begin + kBlockHeaderSize, inPacket);
    mFile->Write(room->begin + kBlockHeaderSize + inPacket.size(), tail);
    // The file's size is read after the writes, so that it includes the new chunk.
    if (room->canGrow)
        mFile->Write(FormSizeField(*mFile), mFile->GetSize() - kBlockHeaderSize);

    // This list dates from before the writes. A fresh one would include the new packet and turn it
    // into filler too.
    for (const Block& chunk : chunks.blocks) {
        if (chunk.type == kPacketChunk) {
            mFile->Write(chunk.begin, kFillerChunk);
            Erase({chunk.content, mFile->Read(SizeFieldOf(chunk.begin))});
        }
    }
}

} // namespace VantrelXMP
