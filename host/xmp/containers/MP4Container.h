#pragma once

#include "MovieContainer.h"

namespace VantrelXMP {

/// MP4, 3GP and F4V keep the packet in a top-level box, which can go into any filler or onto the end.
class MP4Container final : public MovieContainer
{
public:
    using MovieContainer::MovieContainer;

private:
    std::optional<Extent> FindPacket() const override;
    void ReplacePacket(std::string inPacket) override;

    std::optional<Room> ClaimRoom(std::uint64_t inSize);
};

} // namespace VantrelXMP
