#pragma once

#include "MovieContainer.h"

namespace VantrelXMP {

/// QuickTime keeps the packet in the user data of the movie header. The header grows into the filler behind
/// it. Where that is too small, either the header moves behind the media or the file is copied.
class QuickTimeContainer final : public MovieContainer
{
public:
    enum class Header
    {
        kMayMove,
        kStays,
    };

    QuickTimeContainer(std::unique_ptr<MediaFile> inFile, Header inHeader);

    /// For a file that MovieContainer recognizes.
    static bool Recognizes(const MediaFile& inFile);

private:
    struct Edit;

    std::optional<Extent> FindPacket() const override;
    void ReplacePacket(std::string inPacket) override;

    /// inPadding blanks follow the packet in its box.
    Edit PlanEdit(std::string_view inPacket, std::uint64_t inPadding) const;
    std::string UserDataWith(const Block& inUserData, std::string_view inPacket, std::uint64_t inPadding,
                             std::string_view inAfter) const;
    void WriteInPlace(Edit inEdit);
    void WriteBehindMedia(const Edit& inEdit);

    Header mHeader;
};

} // namespace VantrelXMP
