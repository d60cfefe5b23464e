/*
 * Finds the XMP packet through the first directory of a TIFF file, and replaces it by adding to
 * the end of the file. The byte order settled at construction serves for every number read or
 * written. ReplacePacket puts down the packet first, since the new directory needs its offset,
 * then the directory, and the header's link last. Until that link is written, a reader still
 * follows the old directory to the old packet.
 */
#include "TiffContainer.h"

#include <host/xmp/Meta.h>

#include <map>

namespace VantrelXMP {
namespace {

using namespace std::string_view_literals;

// The sv suffix keeps the NUL bytes. Views made from plain literals would end at the first NUL and
// never equal the four bytes read.
constexpr std::string_view kLittleEndianSignature = "II*\0"sv;
constexpr std::string_view kBigEndianSignature = "MM\0*"sv;
constexpr std::size_t kSignatureSize = 4;

constexpr std::size_t kShort = 2;
constexpr std::size_t kLong = 4;

/// An entry is a tag and a type (shorts), then a count and an offset (longs).
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kCountInEntry = 4;
constexpr std::size_t kOffsetInEntry = 8;

constexpr std::uint64_t kPacketTag = 700;
constexpr std::uint64_t kByteType = 1;

} // namespace

struct TiffContainer::Directory
{
    std::multimap<std::uint64_t, std::string> entries; ///< by tag, the order that a directory must have
    // Raw bytes, copied unchanged into a new directory, so that the directories after the first
    // stay reachable.
    std::string linkToNext;
};

TiffContainer::TiffContainer(std::unique_ptr<MediaFile> inFile)
    : Container(std::move(inFile)),
      mOrder(mFile->Read(0, kSignatureSize) == kBigEndianSignature ? ByteOrder::kBigEndian
                                                                   : ByteOrder::kLittleEndian)
{}

bool TiffContainer::Recognizes(const MediaFile& inFile)
{
    if (!inFile.Contains(0, kSignatureSize + kLong))
        return false;
    const std::string signature = inFile.Read(0, kSignatureSize);
    return signature == kLittleEndianSignature || signature == kBigEndianSignature;
}

std::optional<Container::Extent> TiffContainer::FindPacket() const
{
    const Directory directory = ReadDirectory();
    const auto found = directory.entries.find(kPacketTag);
    if (found == directory.entries.end())
        return std::nullopt;
    const std::string_view entry = found->second;
    const Extent packet{DecodeNumber(entry.substr(kOffsetInEntry, kLong), mOrder),
                        DecodeNumber(entry.substr(kCountInEntry, kLong), mOrder)};
    // So few bytes lie in the entry itself, and are no packet.
    return packet.size > kLong ? std::optional(packet) : std::nullopt;
}

void TiffContainer::ReplacePacket(std::string inPacket)
{
    // Looked up before anything is written: once the header's link changes, FindPacket would
    // answer with the new packet, and that would be erased.
    const std::optional<Extent> old = HasReadablePacket() ? FindPacket() : std::nullopt;

    Directory directory = ReadDirectory();
    // Removes all entries of this tag, so that no duplicate survives beside the new one.
    directory.entries.erase(kPacketTag);
    directory.entries.emplace(kPacketTag, Encode(kPacketTag, kShort) + Encode(kByteType, kShort) +
                                              Encode(inPacket.size(), kLong) +
                                              Encode(AppendAligned(inPacket), kLong));
    std::string bytes = Encode(directory.entries.size(), kShort);
    for (const auto& [tag, entry] : directory.entries)
        bytes += entry;
    mFile->Write({kSignatureSize, kLong, mOrder}, AppendAligned(bytes + directory.linkToNext));

    if (old)
        Erase(*old);
}

/// Nothing else may be erased: a damaged entry can point anywhere, the pixels included.
bool TiffContainer::HasReadablePacket() const
{
    try {
        // A file without a packet gives an empty buffer, which parses to no properties and so
        // counts as unreadable.
        return !TXMPMeta::ParseFromBuffer(ReadPacket().value_or("")).GetRoot().children.empty();
    } catch (const XMP_Error&) {
        return false;
    }
}

TiffContainer::Directory TiffContainer::ReadDirectory() const
{
    const FileOffset begin = mFile->Read({kSignatureSize, kLong, mOrder});
    // 3 entries take 36 bytes. The read below starts behind the 2-byte count and takes 4 bytes
    // more, the link.
    const std::uint64_t size = mFile->Read({begin, kShort, mOrder}) * kEntrySize;
    const std::string bytes = mFile->Read(begin + kShort, size + kLong);

    Directory directory{.linkToNext = bytes.substr(size)};
    for (std::size_t at = 0; at < size; at += kEntrySize)
        directory.entries.emplace(DecodeNumber(bytes.substr(at, kShort), mOrder),
                                  bytes.substr(at, kEntrySize));
    return directory;
}

/// Everything in the file starts at an even offset.
FileOffset TiffContainer::AppendAligned(std::string_view inBytes)
{
    // A size of 101 gives 102, and 100 stays 100.
    const FileOffset offset = mFile->GetSize() + mFile->GetSize() % 2;
    mFile->Write(offset, inBytes);
    return offset;
}

std::string TiffContainer::Encode(std::uint64_t inNumber, std::size_t inWidth) const
{
    return EncodeNumber(inNumber, inWidth, mOrder);
}

} // namespace VantrelXMP
