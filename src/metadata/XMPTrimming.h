#pragma once

#include "Packet.h"

#include <optional>

/// Makes the temporal parts of a source's packet follow an encode of a window of that source.
namespace Ortiva {

using tzatemporalxmp::TimeRange;

/// Trims the ingredients, the markers and the pantry to [inStart, inEnd]. Markers and ingredients are then in
/// the time of the output, which starts at inStart; pantry entries keep their own. So trimming the result
/// again keeps what one trim to the combined window keeps. Answers the trimmed packet parsed as well, so that
/// a caller need not parse the text again. A trim that changes nothing leaves the packet as it is, bytes and
/// all, where the tree can keep that text (TXMPMeta::CanKeepText), instead of writing its text anew. Raises
/// nothing: after a failure the packet is as it was, and the answer is nothing.
std::optional<TXMPMeta> TrimXMPToOutputRange(BinaryData& ioPacket, TickTime inStart, TickTime inEnd);

/// The same over ioPacket parsed already, as inMeta, which it takes and answers trimmed.
std::optional<TXMPMeta> TrimXMPToOutputRange(TXMPMeta inMeta, BinaryData& ioPacket, TickTime inStart,
                                             TickTime inEnd);

/// Each step answers whether it changed the tree.

/// Moves the markers so that inStart becomes 0, cuts them at both ends of the window, and drops those
/// outside. Tracks get a new instance ID even where no marker moves.
bool ClipTrackMarkersToRange(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd);

/// An ingredient stays, as it is, when it plays in the window or in one of the ranges.
bool RemoveIngredientsOutsideWindow(TXMPMeta& ioMeta, TickTime inStart, TickTime inDuration);
bool RemoveIngredientsOutsideRanges(TXMPMeta& ioMeta, std::span<const TimeRange> inRanges);

/// Cuts each ingredient's to-part to [inStart, inEnd] and moves it so that inStart becomes 0. Its from-part
/// starts as much later as the to-part was cut at its start.
bool MoveIngredientsIntoWindow(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd);

/// Drops the markers that touch none of the ranges. The others, and the entry's instance ID, stay as they
/// are.
void ClipPantryEntryMarkers(TXMPMeta& ioEntry, std::span<const TimeRange> inRanges);

/// Leaves the entries that play in the window, ordered by instance ID, each trimmed to what is used of it.
/// A pantry with entries counts as changed, since they are written anew.
bool TrimPantryToRange(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd);

void RemoveIngredientsAndPantry(TXMPMeta& ioMeta);

} // namespace Ortiva
