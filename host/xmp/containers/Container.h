#pragma once

#include "MediaFile.h"

#include <host/xmp/Meta.h>

#include <memory>
#include <optional>

namespace VantrelXMP {

/// Knows where the files of one format keep their packet. Failures raise XMP_Error.
class Container
{
public:
    explicit Container(std::unique_ptr<MediaFile> inFile) : mFile(std::move(inFile)) {}
    virtual ~Container() = default;

    /// Nothing for a file without XMP. Damage that lies behind the packet does not matter.
    std::optional<std::string> ReadPacket() const;

    /// Erases the old packet once the new one is in place. Refuses a file whose structure is damaged.
    /// After a failure, destroying the container restores the file.
    void WritePacket(std::string inPacket);

protected:
    struct Extent
    {
        FileOffset offset = 0;
        std::uint64_t size = 0;
    };

    virtual std::optional<Extent> FindPacket() const = 0;
    virtual void ReplacePacket(std::string inPacket) = 0;

    /// Overwrites a former packet, so that what the user took out of the metadata is not left in the file.
    void Erase(const Extent& inPacket);

    std::unique_ptr<MediaFile> mFile;
};

} // namespace VantrelXMP
