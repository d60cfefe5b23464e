#pragma once

#include "Container.h"

namespace VantrelXMP {

/// TIFF keeps the packet under a tag of its first directory. A write appends the packet and a new directory,
/// and only then points the file's header to them.
class TiffContainer final : public Container
{
public:
    explicit TiffContainer(std::unique_ptr<MediaFile> inFile);

    static bool Recognizes(const MediaFile& inFile);

private:
    struct Directory;

    std::optional<Extent> FindPacket() const override;
    void ReplacePacket(std::string inPacket) override;

    bool HasReadablePacket() const;
    Directory ReadDirectory() const;
    FileOffset AppendAligned(std::string_view inBytes);
    std::string Encode(std::uint64_t inNumber, std::size_t inWidth) const;

    ByteOrder mOrder;
};

} // namespace VantrelXMP
