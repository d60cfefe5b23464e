#pragma once

#include <host/xmp/Marker.h>

#include <map>

namespace tzatemporalxmp {

/// One item of xmpDM:Tracks, as a value. What it does not understand, down to a marker whose time cannot be
/// read, is not shown but is written back as it was.
class XMPTrack
{
public:
    /// By start. Markers with one start stay in the order in which they came.
    using MarkerList = std::multimap<TickTime, XMPTemporalMetadataInfo>;

    /// A track without markers that counts in ticks.
    explicit XMPTrack(std::string_view inName);

    /// inNode is a struct.
    explicit XMPTrack(VantrelXMP::Node inNode);

    /// A time is counted in the track's frame rate where that is exact, and otherwise names a rate of its
    /// own.
    VantrelXMP::Node ToNode() const;

    /// As ToNode, taking the markers' nodes where no copy of them shares them.
    VantrelXMP::Node TakeNode() &&;

    std::string_view GetTrackType() const;
    const MarkerList& GetMarkers() const { return mMarkers; }

    void AddMarker(XMPTemporalMetadataInfo inMarker);

    /// Answers the marker that followed.
    MarkerList::const_iterator RemoveMarker(MarkerList::const_iterator inMarker);

    /// Answers the markers that the track had.
    MarkerList ClearMarkers();

private:
    VantrelXMP::Node mNode; ///< its list of markers holds only the unreadable ones
    MarkerList mMarkers;
};

} // namespace tzatemporalxmp
