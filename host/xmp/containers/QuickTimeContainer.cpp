#include "QuickTimeContainer.h"

#include "Boxes.h"

#include <algorithm>

namespace VantrelXMP {
namespace {

constexpr std::string_view kFileTypeBox = "ftyp";
constexpr std::string_view kQuickTimeBrand = "qt  ";
constexpr std::string_view kFragmentBox = "moof";

/// The movie header itself, with the filler that follows it.
Room RoomOf(const Block& inHeader, const BlockRow& inBoxes)
{
    for (Room room : ListRooms(inBoxes, IsFillerBox, inBoxes.end)) {
        if (room.begin == inHeader.end) {
            room.begin = inHeader.begin;
            return room;
        }
    }
    return {inHeader.begin, inHeader.end};
}

/// Readers take the first movie header, so one moved behind the media would be passed over.
bool HasSecondHeader(const BlockRow& inBoxes)
{
    const auto isMovieHeader = [](const Block& inBox) { return inBox.type == kMovieHeaderBox; };
    return std::count_if(inBoxes.blocks.begin(), inBoxes.blocks.end(), isMovieHeader) > 1;
}

} // namespace

/// The new movie header: the old one up to its user data, which is usually last, and then new bytes. The
/// tracks' tables, which grow with the media, need not be held in memory.
struct QuickTimeContainer::Edit
{
    std::uint64_t Size() const { return keptEnd - header.begin + newEnding.size(); }

    Block header;
    Room room;
    FileOffset keptEnd = 0;
    std::string newEnding;
};

QuickTimeContainer::QuickTimeContainer(std::unique_ptr<MediaFile> inFile, Header inHeader)
    : MovieContainer(std::move(inFile)), mHeader(inHeader)
{}

/// The format is older than the file type box.
bool QuickTimeContainer::Recognizes(const MediaFile& inFile)
{
    const BlockRow boxes = ReadBoxes(inFile);
    const Block* const fileType = boxes.Find(kFileTypeBox);
    return !fileType || (fileType->ContentSize() >= kQuickTimeBrand.size() &&
                         inFile.Read(fileType->content, kQuickTimeBrand.size()) == kQuickTimeBrand);
}

std::optional<Container::Extent> QuickTimeContainer::FindPacket() const
{
    return FirstOf(FindUserDataPackets(), FindTopLevelPackets());
}

/// The packet is held once more, in the new header's ending, and no more: it may be large.
void QuickTimeContainer::ReplacePacket(std::string inPacket)
{
    const BlockRow boxes = ReadBoxes(*mFile);
    boxes.RequireIntact();
    const bool mayMove = mHeader == Header::kMayMove && !boxes.Find(kFragmentBox) && !HasSecondHeader(boxes);

    Edit edit = PlanEdit(inPacket, 0);
    if (edit.room.Holds(edit.Size())) {
        if (const std::uint64_t padding = edit.room.PaddingAfter(edit.Size())) {
            edit.newEnding = std::string();
            edit = PlanEdit(inPacket, padding);
        }
        WriteInPlace(std::move(edit));
    } else if (mayMove && CloseLastBox(boxes)) {
        WriteBehindMedia(edit);
    } else {
        const std::uint64_t needed = edit.newEnding.size();
        edit.newEnding = std::string();
        MakeRoom(needed);
        return ReplacePacket(std::move(inPacket));
    }
    Retire(FindTopLevelPackets());
}

QuickTimeContainer::Edit QuickTimeContainer::PlanEdit(std::string_view inPacket,
                                                      std::uint64_t inPadding) const
{
    const BlockRow boxes = ReadBoxes(*mFile);
    const Block header = MovieHeaderOf(boxes);
    const BlockRow children = ReadBoxes(*mFile, header);
    children.RequireIntact();

    const Block* const found = children.Find(kUserDataBox);
    const Block userData = found ? *found : Block{{}, children.end, children.end, children.end};
    return {
        header, RoomOf(header, boxes), userData.begin,
        UserDataWith(userData, inPacket, inPadding, mFile->Read(userData.end, header.end - userData.end))};
}

/// Built in one piece of the size that it ends with, and room for the filler that may follow it.
std::string QuickTimeContainer::UserDataWith(const Block& inUserData, std::string_view inPacket,
                                             std::uint64_t inPadding, std::string_view inAfter) const
{
    const BlockRow boxes = ReadBoxes(*mFile, inUserData);
    boxes.RequireIntact();
    std::string others;
    for (const Block& box : boxes.blocks) {
        if (box.type != kUserDataPacketBox)
            others += MakeBox(box.type, mFile->Read(box.content, box.ContentSize()));
    }
    const std::string tail = mFile->Read(boxes.end, inUserData.end - boxes.end);
    const std::uint64_t packetBox = kBlockHeaderSize + inPacket.size() + inPadding;
    const std::uint64_t userData = kBlockHeaderSize + others.size() + packetBox + tail.size();

    std::string bytes;
    bytes.reserve(userData + inAfter.size() + 2 * kBlockHeaderSize); // a filler's header, large or not
    bytes.append(BoxHeader(kUserDataBox, userData)).append(others);
    bytes.append(BoxHeader(kUserDataPacketBox, packetBox)).append(inPacket).append(inPadding, ' ');
    bytes.append(tail).append(inAfter);
    return bytes;
}

void QuickTimeContainer::WriteInPlace(Edit inEdit)
{
    const std::uint64_t size = inEdit.Size();
    std::string bytes = std::move(inEdit.newEnding);
    if (const std::uint64_t filler = inEdit.room.FillerAfter(size))
        bytes += BoxHeader(kFillerBox, filler);
    // A header that shrinks leaves nothing of its old packet behind.
    bytes.resize(std::max(bytes.size(), inEdit.header.end - inEdit.keptEnd));
    mFile->Write(inEdit.keptEnd, bytes);
    mFile->Write(SizeFieldOf(inEdit.header), size);
}

/// The media stays where it is, so the chunk offsets hold. The new header is filler until it is complete.
void QuickTimeContainer::WriteBehindMedia(const Edit& inEdit)
{
    const std::vector<Block> oldPackets = FindUserDataPackets();
    const FileOffset begin = mFile->GetSize();
    const std::uint64_t contentSize = inEdit.keptEnd - inEdit.header.content + inEdit.newEnding.size();
    mFile->Write(begin, BoxHeader(kFillerBox, kBlockHeaderSize + contentSize));
    mFile->Append(*mFile, inEdit.header.content, inEdit.keptEnd);
    mFile->Write(mFile->GetSize(), inEdit.newEnding);

    SetBoxType(*mFile, begin, kMovieHeaderBox);
    SetBoxType(*mFile, inEdit.header.begin, kFillerBox);
    Retire(oldPackets);
}

} // namespace VantrelXMP
