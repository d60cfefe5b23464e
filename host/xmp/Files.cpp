/*
 * Reads and writes the XMP packet of a media file through a container picked by the file's
 * content. PutXMP only holds the packet in memory, where GetXMP already finds it, and CloseFile
 * writes it out. So the order is OpenFile, any number of reads and puts, then CloseFile; opening
 * another file or destroying the object first drops the pending packet.
 */
#include <host/xmp/Files.h>

#include "containers/MP4Container.h"
#include "containers/QuickTimeContainer.h"
#include "containers/TiffContainer.h"
#include "containers/WaveContainer.h"

#include <utility>

namespace VantrelXMP {
namespace {

std::unique_ptr<Container> OpenContainer(std::u16string_view inPath, OpenMode inMode)
{
    auto file = std::make_unique<MediaFile>(inPath, inMode == OpenMode::kRead ? MediaFile::Access::kRead
                                                                              : MediaFile::Access::kUpdate);
    if (!file->IsOpen())
        return nullptr;
    if (WaveContainer::Recognizes(*file))
        return std::make_unique<WaveContainer>(std::move(file));
    if (TiffContainer::Recognizes(*file))
        return std::make_unique<TiffContainer>(std::move(file));
    // MovieContainer's test comes first for both movie formats, and QuickTime's test then tells
    // them apart. The file is handed over only once its container is known.
    if (!MovieContainer::Recognizes(*file))
        return nullptr;
    if (!QuickTimeContainer::Recognizes(*file))
        return std::make_unique<MP4Container>(std::move(file));

    using Header = QuickTimeContainer::Header;
    return std::make_unique<QuickTimeContainer>(
        std::move(file), inMode == OpenMode::kUpdateAndOptimizeLayout ? Header::kStays : Header::kMayMove);
}

} // namespace

void TXMPFiles::Initialize() {}
void TXMPFiles::Terminate() {}

TXMPFiles::TXMPFiles() = default;
TXMPFiles::~TXMPFiles() = default;

bool TXMPFiles::OpenFile(std::u16string_view inPath, OpenMode inMode)
{
    mPendingPacket.reset();
    mMode = inMode;
    mContainer = OpenContainer(inPath, inMode);
    return mContainer != nullptr;
}

/// The packet that PutXMP was given may be large, and is not copied.
std::optional<TXMPMeta> TXMPFiles::GetXMP() const
{
    if (const std::optional<std::string_view> put = GetPutXMPText())
        return TXMPMeta::ParseFromBuffer(*put);
    std::string notKept;
    return GetXMP(notKept);
}

// Throws if the packet can't be parsed. outPacket is assigned after parsing, so then, as when
// there is no packet, it keeps its old value.
std::optional<TXMPMeta> TXMPFiles::GetXMP(std::string& outPacket) const
{
    if (!mContainer)
        return std::nullopt;
    std::optional<std::string> packet = mPendingPacket ? mPendingPacket : mContainer->ReadPacket();
    if (!packet)
        return std::nullopt;
    std::optional<TXMPMeta> meta(TXMPMeta::ParseFromBuffer(*packet));
    outPacket = std::move(*packet);
    return meta;
}

// The view points into mPendingPacket and goes stale with the next PutXMP, OpenFile or CloseFile.
std::optional<std::string_view> TXMPFiles::GetPutXMPText() const
{
    return mContainer && mPendingPacket ? std::optional<std::string_view>(*mPendingPacket) : std::nullopt;
}

bool TXMPFiles::CanPutXMP(const TXMPMeta& inMeta) const
{
    return CanHold(inMeta.SerializedSize());
}

void TXMPFiles::PutXMP(const TXMPMeta& inMeta)
{
    std::string packet = inMeta.SerializeToBuffer();
    // The size of the real text is tested before mPendingPacket is touched, so a packet that is
    // refused leaves an earlier one in place.
    if (!CanHold(packet.size()))
        throw XMP_Error("The file is not open for update, or the packet is too large");
    mPendingPacket = std::move(packet);
}

void TXMPFiles::CloseFile()
{
    // Both members are emptied before writing, so the object counts as closed even if WritePacket
    // throws. A pending packet implies a container, since PutXMP refuses to store one without it.
    const std::unique_ptr<Container> container = std::move(mContainer);
    if (std::optional<std::string> packet = std::exchange(mPendingPacket, std::nullopt))
        container->WritePacket(std::move(*packet));
}

/// A container may pad a packet by a few bytes.
bool TXMPFiles::IsSmallEnough(std::size_t inPacketSize)
{
    return inPacketSize + kBlockHeaderSize <= kLargestPacketWritten;
}

bool TXMPFiles::CanHold(std::size_t inPacketSize) const
{
    return mContainer && mMode != OpenMode::kRead && IsSmallEnough(inPacketSize);
}

} // namespace VantrelXMP
