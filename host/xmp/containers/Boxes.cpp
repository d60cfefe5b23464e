/*
 * Splits a stretch of a file into boxes and makes the bytes of new ones. ReadRow calls ReadBox
 * again and again, each time at the end of the box before, and stops at the first header that does
 * not fit. What is left over then decides whether the row counts as intact, so damage is reported
 * in the row rather than thrown.
 */
#include "Boxes.h"

#include <host/xmp/Error.h>

#include <algorithm>

namespace VantrelXMP {
namespace {

constexpr std::size_t kSizeWidth = 4;
constexpr std::size_t kLargeSizeWidth = 8;
constexpr std::uint64_t kSizeToTheEnd = 0;
constexpr std::uint64_t kSizeFollowsType = 1;

enum class Level
{
    kTop,
    kInner,
};

std::optional<Block> ReadBox(const MediaFile& inFile, FileOffset inBegin, FileOffset inLimit, Level inLevel)
{
    const std::uint64_t available = inLimit - inBegin;
    if (available < kBlockHeaderSize)
        return std::nullopt;
    const std::string header = inFile.Read(inBegin, kBlockHeaderSize);
    std::uint64_t size = DecodeNumber(std::string_view(header).substr(0, kSizeWidth), ByteOrder::kBigEndian);
    std::uint64_t headerSize = kBlockHeaderSize;
    // Only a top-level box may run to the end. Inside a parent a size of 0 stays 0, fails the
    // check below and so ends the list.
    if (size == kSizeToTheEnd && inLevel == Level::kTop) {
        size = available;
    } else if (size == kSizeFollowsType && available >= kBlockHeaderSize + kLargeSizeWidth) {
        // The large size counts the whole box, including these 8 extra bytes, so the header grows
        // with it.
        size = inFile.Read({inBegin + kBlockHeaderSize, kLargeSizeWidth});
        headerSize += kLargeSizeWidth;
    }
    // A size below the header's would place the end before the content and could keep ReadRow from
    // moving on. A size of 1 without room for the large number is refused here too.
    if (size < headerSize || size > available)
        return std::nullopt;
    return Block{header.substr(kSizeWidth), inBegin, inBegin + headerSize, inBegin + size};
}

BlockRow ReadRow(const MediaFile& inFile, FileOffset inBegin, FileOffset inEnd, Level inLevel)
{
    BlockRow row{.end = inBegin};
    while (row.blocks.size() < BlockRow::kMostBlocks) {
        const std::optional<Block> box = ReadBox(inFile, row.end, inEnd, inLevel);
        if (!box)
            break;
        row.blocks.push_back(*box);
        row.end = box->end;
    }
    const std::uint64_t rest = inEnd - row.end;
    // An inner rest is judged by its first bytes, at most a header's worth, read as one number.
    // Four closing zero bytes give 0 and are intact, and so does an empty rest, which decodes to
    // 0.
    row.isIntact =
        inLevel == Level::kTop ? rest == 0 : inFile.Read({row.end, std::min(rest, kBlockHeaderSize)}) == 0;
    return row;
}

} // namespace

BlockRow ReadBoxes(const MediaFile& inFile)
{
    return ReadRow(inFile, 0, inFile.GetSize(), Level::kTop);
}

BlockRow ReadBoxes(const MediaFile& inFile, const Block& inParent)
{
    return ReadRow(inFile, inParent.content, inParent.end, Level::kInner);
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
    // The header's length tells which size field is in use. This needs content as ReadBox set it:
    // a block whose content was moved past an identifier would seem to have the large field.
    if (inBox.content - inBox.begin > kBlockHeaderSize)
        return {inBox.begin + kBlockHeaderSize, kLargeSizeWidth};
    return {inBox.begin, kSizeWidth};
}

void SetBoxType(MediaFile& ioFile, FileOffset inBox, std::string_view inType)
{
    ioFile.Write(inBox + kSizeWidth, inType);
}

} // namespace VantrelXMP
