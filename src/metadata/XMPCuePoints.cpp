/*
 * Reads, replaces and merges the cue points that an XMP packet holds as markers of type
 * FLVCuePoint. SetCuePoints parses the packet into a tree, edits one track of it, and writes the
 * text back as its last step, so an exception on the way leaves the caller's packet as it was.
 * TransferCuePoints reads both packets first and then hands the joined list to SetCuePoints, whose
 * treatment of equal times settles which side wins.
 */
#include <ortiva/XMPMarkers.h>

#include "Text.h"
#include "XMPMarker.h"

#include <host/foundation/PathUtils.h>
#include <host/xmp/Collector.h>

#include <algorithm>
#include <set>

namespace Ortiva {
namespace {

constexpr std::uint32_t kFileTypeFLV = ZUL::FourCC("FLVN");
constexpr std::string_view kCuePointTrackName = "KOV Markers";

XMPTrack* FindWritableTrack(XMPDocOpsTemporal& ioDocument)
{
    for (XMPTrack& track : ioDocument.GetTrackList()) {
        if (track.GetTrackType() != tzatemporalxmp::kSpeechType)
            return &track;
    }
    return nullptr;
}

/// Where markers share the time, a cue point among them is the one to replace.
XMPMarker TakeOrMakeMarkerAt(XMPTrack& ioTrack, TickTime inTime)
{
    const auto [first, last] = ioTrack.GetMarkers().equal_range(inTime);
    if (first == last)
        return XMPMarker(inTime, kTime_Zero);
    const auto cuePoint = std::find_if(
        first, last, [](const auto& inEntry) { return MarkerHasType(inEntry.second, kCuePointMarkerType); });
    // Without a cue point at this time, the first marker there is taken and becomes one as well,
    // keeping its other types.
    const auto found = cuePoint != last ? cuePoint : first;
    // The copy must come before the removal, which ends the life of the entry that the iterator
    // points to.
    XMPMarker marker = found->second;
    ioTrack.RemoveMarker(found);
    return marker;
}

/// A marker that has other types as well stays, with those. True when there was a cue point to remove.
bool RemoveOtherCuePoints(XMPTrack& ioTrack, const CuePointList& inCuePoints)
{
    std::set<TickTime> times;
    for (const CuePoint& cuePoint : inCuePoints)
        times.insert(cuePoint.time);

    bool foundOne = false;
    for (const auto& [start, marker] : ioTrack.ClearMarkers()) {
        if (times.contains(start) || !MarkerHasType(marker, kCuePointMarkerType)) {
            ioTrack.AddMarker(marker);
            continue;
        }
        foundOne = true;
        // A marker whose only type is the cue point goes for good, while "Chapter,FLVCuePoint"
        // goes back as "Chapter".
        if (marker.GetMarkerField(MarkerField::kTypes) != kCuePointMarkerType)
            ioTrack.AddMarker(WithoutCuePoint(marker));
    }
    return foundOne;
}

} // namespace

bool IsValidCuePointTransferSetting(std::u16string_view inOutputPath,
                                    const InterfaceRef<RQ::IExporterModule>& inModule)
{
    // File type and extension are tested apart, so an FLV file type with a path ending in ".f4v"
    // passes too.
    const std::u16string extension = FoldCase(ZUL::PathUtils::GetExtensionPart(inOutputPath));
    const std::uint32_t fileType = inModule->GetFileType();
    return inModule->GetClassID() == RQ::kExporterClassKOV &&
           (fileType == kFileTypeFLV || fileType == RQ::kFileTypeF4V) &&
           (extension == u".flv" || extension == u".f4v");
}

void SetCuePoints(const CuePointList& inCuePoints, BinaryData& ioPacket)
{
    TXMPMeta meta = ParsePacket(ioPacket);
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(meta);
    XMPTrack* const existing = FindWritableTrack(document);
    // With no track to clean and nothing to add, the packet keeps its exact bytes.
    if (!existing && inCuePoints.empty())
        return;
    XMPTrack& track = existing ? *existing : document.AddTrack(XMPTrack(kCuePointTrackName));

    // Of two cue points with the same time the later one wins, since it takes out the marker that
    // the earlier one has just put in.
    for (const CuePoint& cuePoint : inCuePoints)
        track.AddMarker(WithCuePoint(TakeOrMakeMarkerAt(track, cuePoint.time), cuePoint));
    const bool removedAny = RemoveOtherCuePoints(track, inCuePoints);

    document.TrackListChanged();
    if (removedAny || !inCuePoints.empty())
        document.NoteChange();
    document.PrepareForSave();
    ioPacket = SerializePacket(meta);
}

CuePointList GetCuePoints(const BinaryData& inPacket)
{
    const tzatemporalxmp::XMPTemporalMetadataCollector collector(
        std::make_shared<TXMPMeta>(ParsePacket(inPacket)), tzatemporalxmp::kAllTime);
    CuePointList cuePoints;
    for (const XMPMarker& marker : collector.GetMarkers()) {
        if (MarkerHasType(marker, kCuePointMarkerType))
            cuePoints.push_back(ReadCuePoint(marker));
    }
    return cuePoints;
}

bool TransferCuePoints(const BinaryData& inSource, BinaryData& ioDestination)
{
    CuePointList cuePoints = GetCuePoints(inSource);
    // The destination's cue points go last, so at equal times they replace those of the source.
    std::ranges::move(GetCuePoints(ioDestination), std::back_inserter(cuePoints));
    SetCuePoints(cuePoints, ioDestination);
    return true;
}

} // namespace Ortiva
