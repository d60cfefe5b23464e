#pragma once

#include "Blocks.h"
#include "Container.h"

namespace VantrelXMP {

/// WAV, also in its 64-bit form, keeps the packet in a chunk, which can go into any filler or onto the end.
class WaveContainer final : public Container
{
public:
    using Container::Container;

    static bool Recognizes(const MediaFile& inFile);

private:
    std::optional<Extent> FindPacket() const override;
    void ReplacePacket(std::string inPacket) override;
};

} // namespace VantrelXMP
