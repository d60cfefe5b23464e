#pragma once

#include "read/Decoder.h"

/// How far a file really goes, whatever its header promises.
namespace Codec {

/// How much earlier than promised a stream may end without counting as cut short. Headers round, and some
/// count what an encoder adds at either end.
inline constexpr TickTime kEndTolerance = Milliseconds(250);

/// Raises SourceFailure when the file has fewer bytes than its header or its index counts on.
void CheckSize(const std::u16string& inPath, const Demuxer& inDemuxer);

/// The end that a header promises where CheckSize cannot tell whether it is kept; otherwise invalid.
TickTime PromisedEnd(const Demuxer& inDemuxer);

/// Reads the track's last packets to learn when it ends; invalid when none has a time.
/// inFrameRate is that of a video track, whose packets may not say how long they last.
TickTime MeasureEnd(Demuxer& ioDemuxer, const Track& inTrack, TickTime inGuess, FrameRate inFrameRate = {});

} // namespace Codec
