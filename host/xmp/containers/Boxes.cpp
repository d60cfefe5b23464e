#include "Boxes.h"

#include <host/xmp/Error.h>

namespace VantrelXMP {
namespace {

constexpr std::size_t kSizeWidth = 4;
constexpr std::size_t kLargeSizeWidth = 8;
constexpr std::uint64_t kSizeToTheEnd = 0;
constexpr std::uint64_t kSizeFollowsType = 1;

std::optional<Block> ReadBox(const MediaFile& inFile, FileOffset inBegin, FileOffset inLimit)
{
    const std::string header = inFile.Read(inBegin, kBlockHeaderSize);
    const std::uint64_t available = inLimit - inBegin;
    std::uint64_t size = DecodeNumber(std::string_view(header).substr(0, kSizeWidth), ByteOrder::kBigEndian);
    std::uint64_t headerSize = kBlockHeaderSize;
    if (size == kSizeToTheEnd) {
        size = available;
    } else if (size == kSizeFollowsType && available >= kBlockHeaderSize + kLargeSizeWidth) {
        size = inFile.Read({inBegin + kBlockHeaderSize, kLargeSizeWidth});
        headerSize += kLargeSizeWidth;
    }
    if (size < headerSize || size > available)
        return std::nullopt;
    return Block{header.substr(kSizeWidth), inBegin, inBegin + headerSize, inBegin + size};
}

BlockRow ReadBoxes(const MediaFile& inFile, FileOffset inBegin, FileOffset inEnd)
{
    BlockRow row{.end = inBegin};
    while (inEnd - row.end >= kBlockHeaderSize) {
        const std::optional<Block> box = ReadBox(inFile, row.end, inEnd);
        if (!box || row.blocks.size() == BlockRow::kMostBlocks)
            return row;
        row.blocks.push_back(*box);
        row.end = box->end;
    }
    row.isIntact = true;
    return row;
}

} // namespace

BlockRow ReadBoxes(const MediaFile& inFile)
{
    BlockRow row = ReadBoxes(inFile, 0, inFile.GetSize());
    row.isIntact = row.end == inFile.GetSize();
    return row;
}

BlockRow ReadBoxes(const MediaFile& inFile, const Block& inParent)
{
    return ReadBoxes(inFile, inParent.content, inParent.end);
}

Block MovieHeaderOf(const BlockRow& inFileBoxes)
{
    const Block* const header = inFileBoxes.Find(kMovieHeaderBox);
    if (!header)
        throw XMP_Error("The file has no movie header");
    return *header;
}

bool IsFillerBox(const Block& inBox)
{
    return inBox.type == kFillerBox || inBox.type == "skip";
}

std::string BoxHeader(std::string_view inType, std::uint64_t inSize)
{
    return EncodeNumber(inSize, kSizeWidth, ByteOrder::kBigEndian).append(inType);
}

std::string MakeBox(std::string_view inType, std::string_view inContent)
{
    return BoxHeader(inType, kBlockHeaderSize + inContent.size()).append(inContent);
}

NumberField SizeFieldOf(const Block& inBox)
{
    if (inBox.content - inBox.begin > kBlockHeaderSize)
        return {inBox.begin + kBlockHeaderSize, kLargeSizeWidth};
    return {inBox.begin, kSizeWidth};
}

void SetBoxType(MediaFile& ioFile, FileOffset inBox, std::string_view inType)
{
    ioFile.Write(inBox + kSizeWidth, inType);
}

} // namespace VantrelXMP
