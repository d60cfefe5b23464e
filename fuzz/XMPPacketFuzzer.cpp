// Any bytes as an XMP packet: read, written back, trimmed, and searched for cue points and a start time.

#include "XMPTrimming.h"

#include <ortiva/XMPMarkers.h>
#include <ortiva/XMPPackets.h>

#include <cstdlib>

using namespace Ortiva;

namespace {

std::optional<BinaryData> Rewrite(const BinaryData& inPacket)
{
    try {
        return SerializePacket(ParsePacket(inPacket));
    } catch (const VantrelXMP::XMP_Error&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    std::optional<BinaryData> packet = Rewrite(BinaryData(std::string(inBytes, inSize)));
    if (!packet)
        return 0;

    // What we wrote must be read back, and must not drift.
    if (Rewrite(*packet) != packet)
        std::abort();

    TickTime start;
    bool found = false;
    GetStartTimeCode(*packet, start, found);
    SetCuePoints(GetCuePoints(*packet), *packet);
    TrimXMPToOutputRange(*packet, TickTime::SecondsToTime(2), TickTime::SecondsToTime(8));
    ParsePacket(*packet);
    return 0;
}
