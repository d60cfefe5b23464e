#pragma once

#include "Packet.h"

namespace Ortiva {

/// Sets both fields of xmpDM:startTimecode. inFrameRate counts for a display that has no rate of its own.
void WriteStartTimecode(TXMPMeta& ioMeta, TickTime inStart, TimeDisplay inDisplay, FrameRate inFrameRate);

/// Whether the timecode struct has both its format and its value.
bool HasTimecode(const TXMPMeta& inMeta, const XMPName& inTimecode);

/// Whether it counts samples or milliseconds, for which XMP has no time format.
bool IsAudioDisplay(TimeDisplay inDisplay);

} // namespace Ortiva
