#pragma once

#include "Packet.h"

#include <optional>

namespace Ortiva {

/// Sets both fields of xmpDM:startTimecode. inFrameRate counts for a display that has no rate of its own.
void WriteStartTimecode(TXMPMeta& ioMeta, TickTime inStart, TimeDisplay inDisplay, FrameRate inFrameRate);

/// Whether the timecode struct has both its format and its value.
bool HasTimecode(const TXMPMeta& inMeta, const XMPName& inTimecode);

/// A source's own timecode, where GetStartTimeCode finds it.
struct SourceTimecode
{
    TickTime start;
    bool dropFrame = false;
};

/// Nothing for a packet without a timecode, and for none (one that is empty or does not parse).
std::optional<SourceTimecode> ReadSourceTimecode(const TXMPMeta* inMeta);

/// Whether it counts samples or milliseconds, for which XMP has no time format.
bool IsAudioDisplay(TimeDisplay inDisplay);

} // namespace Ortiva
