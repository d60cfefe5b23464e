#pragma once

#include "read/Demuxer.h"
#include "read/Track.h"

/// How far a file really goes, whatever its header promises.
namespace Codec {

/// Raises SourceFailure when the file has fewer bytes than its header, its index or its boxes count on, or
/// when a track has lost every frame that its header counts.
void CheckSize(const std::u16string& inPath, const Demuxer& inDemuxer);

/// The end that a header promises where CheckSize cannot tell whether it is kept; otherwise invalid.
TickTime PromisedEnd(const Demuxer& inDemuxer);

/// Reads the track's last packets to learn when it ends; invalid when none has a time.
TickTime MeasureEnd(Demuxer& ioDemuxer, const Track& inTrack, TickTime inGuess);

/// Raises SourceFailure when a track that was measured to run from inFirst to inEnd goes far past the end
/// inAnnounced that the header gives it: its timestamps are damaged, and would stretch the source by hours.
void CheckMeasuredEnd(const Demuxer& inDemuxer, TickTime inFirst, TickTime inAnnounced, TickTime inEnd);

} // namespace Codec
