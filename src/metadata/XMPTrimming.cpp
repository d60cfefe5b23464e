/*
 * Cuts the markers, ingredients and pantry of a packet down to the window that was encoded.
 * TrimXMPToOutputRange runs the steps over one parsed tree and writes the packet only after they
 * have succeeded. The order matters: the steps take the window in source time, and once
 * ingredients have moved into output time they can no longer be compared with it. Pantry entries
 * are trees of their own, trimmed by the same ingredient code but against the ranges used of each
 * entry.
 */
#include "XMPTrimming.h"

#include "PantryMap.h"
#include "XMPMarker.h"

#include <ortiva/XMPPackets.h>

#include <algorithm>

namespace Ortiva {
namespace {

using VantrelXMP::kWholePacket;

TimeRange RangeOf(const XMPMarker& inMarker)
{
    return {inMarker.GetStart(), inMarker.GetDuration()};
}

// False when there are no ranges to compare with.
bool OverlapsAny(const TimeRange& inRange, std::span<const TimeRange> inOthers)
{
    return std::ranges::any_of(inOthers, [&](const TimeRange& inOther) { return inRange.Overlaps(inOther); });
}

/// An instant on an edge of the window stays; a span that only touches the window from outside does not.
std::optional<XMPMarker> ClipMarker(const XMPMarker& inMarker, TickTime inStart, TickTime inEnd)
{
    const TickTime start = inMarker.GetStart();
    const TickTime end = RangeOf(inMarker).End();
    if (!RangeOf(inMarker).Overlaps({inStart, inEnd - inStart}))
        return std::nullopt;
    const TickTime keptStart = std::max(start, inStart);
    // The outer max keeps the duration from going negative. For a window from 10 to 20, a marker
    // from 5 to 15 comes out at 0 with duration 5, and an instant at 20 comes out at 10 with
    // duration 0.
    const TickTime keptEnd = std::max(keptStart, std::min(end, inEnd));
    return CopyMarkerWithTiming(inMarker, keptStart - inStart, keptEnd - keptStart);
}

/// An endless span stays endless.
TimeRange ShortenedAtStart(const TimeRange& inRange, TickTime inBy)
{
    using tzamediatypes::kTime_Max;
    // With a cut of 5, a part starting at 100 with duration 30 becomes one at 105 with duration
    // 25. A cut longer than the part leaves duration zero.
    return {inRange.start + inBy,
            inRange.duration == kTime_Max ? kTime_Max : std::max(kTime_Zero, inRange.duration - inBy)};
}

void CopyProperty(const TXMPMeta& inSource, TXMPMeta& ioDestination, const XMPName& inProperty)
{
    // Deleting first means that a property which the source lacks disappears from the destination
    // too, and that old and new items never mix.
    ioDestination.DeleteProperty(inProperty);
    if (inSource.DoesPropertyExist(inProperty))
        TXMPUtils::DuplicateSubtree(inSource, inProperty, ioDestination, inProperty);
}

} // namespace

std::optional<TXMPMeta> TrimXMPToOutputRange(BinaryData& ioPacket, TickTime inStart, TickTime inEnd)
{
    std::optional<TXMPMeta> meta;
    Attempt([&] { meta = ParsePacket(ioPacket); });
    return meta ? TrimXMPToOutputRange(std::move(*meta), ioPacket, inStart, inEnd) : std::nullopt;
}

std::optional<TXMPMeta> TrimXMPToOutputRange(TXMPMeta inMeta, BinaryData& ioPacket, TickTime inStart,
                                             TickTime inEnd)
{
    std::optional<TXMPMeta> trimmed;
    Attempt([&] {
        TXMPMeta& meta = inMeta;
        // Every step runs, changed or not.
        bool isChanged = RemoveIngredientsOutsideWindow(meta, inStart, inEnd - inStart);
        isChanged |= ClipTrackMarkersToRange(meta, inStart, inEnd);
        isChanged |= TrimPantryToRange(meta, inStart, inEnd);
        // This comes last because the pantry step needs the ingredients still in source time to
        // find what the window uses. It also relies on the removal above, as an ingredient outside
        // the window would shrink to zero length here instead of going away.
        isChanged |= MoveIngredientsIntoWindow(meta, inStart, inEnd);
        if (isChanged || !meta.CanKeepText(ioPacket.GetBytes()))
            ioPacket = SerializePacket(meta);
        // Set after the packet is written, so a failure at any step answers nothing.
        trimmed = std::move(meta);
    });
    return trimmed;
}

void TrimXMP(BinaryData& ioDestination, const BinaryData& inSource, TickTime inStart, TickTime inEnd)
{
    Attempt([&] {
        TXMPMeta destination = ParsePacket(ioDestination);
        const TXMPMeta source = ParsePacket(inSource);
        CopyProperty(source, destination, xmpMM::kIngredients);
        CopyProperty(source, destination, xmpMM::kPantry);
        // Both properties must be in place by now, since the trim works out the used entries from
        // the destination tree itself.
        TrimPantryToRange(destination, inStart, inEnd);
        ioDestination = SerializePacket(destination);
    });
}

bool ClipTrackMarkersToRange(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd)
{
    if (!ioMeta.DoesPropertyExist(xmpDM::kTracks))
        return false;
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(ioMeta);
    for (XMPTrack& track : document.TakeTrackList()) {
        // The markers are taken out and added again because their start times change, and the
        // track finds them by start time.
        for (const auto& [start, marker] : track.ClearMarkers()) {
            if (std::optional<XMPMarker> clipped = ClipMarker(marker, inStart, inEnd))
                track.AddMarker(std::move(*clipped));
        }
    }
    document.TrackListChanged();
    document.NoteChange();
    document.PrepareForSave();
    return true;
}

bool RemoveIngredientsOutsideWindow(TXMPMeta& ioMeta, TickTime inStart, TickTime inDuration)
{
    const TimeRange window[] = {{inStart, inDuration}};
    return RemoveIngredientsOutsideRanges(ioMeta, window);
}

// With no ranges at all, every ingredient goes. No change is noted, so the instance ID survives,
// which pantry entries trimmed through here depend on.
bool RemoveIngredientsOutsideRanges(TXMPMeta& ioMeta, std::span<const TimeRange> inRanges)
{
    bool isRemoved = false;
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(ioMeta);
    document.RemoveIngredients([&](const auto& inIngredient) {
        const bool isUnwanted = !OverlapsAny(inIngredient.toPart, inRanges);
        isRemoved |= isUnwanted;
        return isUnwanted;
    });
    document.PrepareForSave();
    return isRemoved;
}

bool MoveIngredientsIntoWindow(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd)
{
    bool isMoved = false;
    XMPDocOpsTemporal::OpenXMP(ioMeta).RetimeIngredients(
        [&](tzatemporalxmp::XMP_internalIngredient& ioIngredient) {
            TimeRange& to = ioIngredient.toPart;
            // Both parts are edited in place below, so their old values are kept to tell whether
            // anything moved.
            const TimeRange before[] = {ioIngredient.fromPart, to};
            const TickTime keptStart = std::max(to.start, inStart);
            const TickTime keptEnd = std::max(keptStart, std::min(to.End(), inEnd));
            // Zero when the ingredient starts inside the window. For a window from 10 to 30, a
            // to-part at 5 with duration 20 is cut by 5 and becomes 0 with duration 15, and a
            // from-part at 100 with duration 20 becomes 105 with duration 15.
            const TickTime cut = keptStart - to.start;
            ioIngredient.fromPart = ShortenedAtStart(ioIngredient.fromPart, cut);
            // An end at kTime_Max means endless, so it is kept as the duration; subtracting the
            // start would make it an ordinary length.
            to = {keptStart - inStart, keptEnd == tzamediatypes::kTime_Max ? keptEnd : keptEnd - keptStart};
            isMoved |= before[0] != ioIngredient.fromPart || before[1] != to;
        });
    return isMoved;
}

/// No change is noted, since ingredients find the entry by the instance ID that this would renew.
void ClipPantryEntryMarkers(TXMPMeta& ioEntry, std::span<const TimeRange> inRanges)
{
    if (!ioEntry.DoesPropertyExist(xmpDM::kTracks))
        return;
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(ioEntry);
    for (XMPTrack& track : document.TakeTrackList()) {
        // Markers keep their times here, so they can be erased in place. The loop goes on from the
        // iterator that RemoveMarker answers, as the erased one is no longer valid.
        for (auto marker = track.GetMarkers().begin(); marker != track.GetMarkers().end();)
            marker = OverlapsAny(RangeOf(marker->second), inRanges) ? std::next(marker)
                                                                    : track.RemoveMarker(marker);
    }
    document.TrackListChanged();
    document.PrepareForSave();
}

bool TrimPantryToRange(TXMPMeta& ioMeta, TickTime inStart, TickTime inEnd)
{
    PantryMap pantry = ReadPantryMap(ioMeta);
    CollectUsedPantryRanges(ioMeta, inStart, inEnd - inStart, pantry);

    std::size_t kept = 0;
    for (auto& [instanceID, entry] : pantry) {
        if (entry.usedRanges.empty())
            continue;
        RemoveIngredientsOutsideRanges(entry.meta, entry.usedRanges);
        ClipPantryEntryMarkers(entry.meta, entry.usedRanges);
        // Array items count from 1, hence the increment before use. If only the second and fourth
        // of five entries are used, they are written to items 1 and 2. The entries were read into
        // the map beforehand, so overwriting an item loses nothing still needed.
        TXMPUtils::DuplicateSubtree(entry.meta, kWholePacket, ioMeta,
                                    TXMPUtils::ComposeArrayItemPath(xmpMM::kPantry, ++kept));
    }
    const std::size_t count = ioMeta.CountArrayItems(xmpMM::kPantry);
    // Leftover items go from the back, here 5, 4 and 3, so that a deletion does not shift the
    // numbers of those still to go.
    for (std::size_t last = count; last > kept; --last)
        ioMeta.DeleteArrayItem(xmpMM::kPantry, last);
    return count != 0;
}

void RemoveIngredientsAndPantry(TXMPMeta& ioMeta)
{
    // The two go together, since ingredients point into the pantry by instance ID.
    ioMeta.DeleteProperty(xmpMM::kIngredients);
    ioMeta.DeleteProperty(xmpMM::kPantry);
}

} // namespace Ortiva
