/*
 * Turns a track's node into markers that can be edited, and back. The constructor moves the
 * readable items out of the node's marker list and leaves the rest there, so that they survive a
 * save. TakeNode rebuilds the list from the markers in order of start, followed by those
 * unreadable items, and uses up the track. ToNode does the same on a copy.
 */
#include <host/xmp/Track.h>

#include "DocumentParts.h"

#include <host/xmp/Vocabulary.h>

#include <algorithm>
#include <utility>

namespace tzatemporalxmp {
namespace {

using namespace VantrelXMP;

/// A time that has not changed keeps its spelling.
void WriteTime(Node& ioMarker, const Name& inField, TickTime inTime, std::optional<Rate> inRate)
{
    // A time that cannot be read differs from any value and is written anew. A missing field reads
    // as zero, so a zero duration adds no field.
    if (ReadTime(ioMarker, inField, inRate) != inTime)
        ioMarker.SetText(inField, FormatFrameCount(inTime, inRate));
}

} // namespace

XMPTrack::XMPTrack(std::string_view inName) : mNode(rdf::kLi, Node::Kind::kStruct)
{
    mNode.SetText(xmpDM::kTrackName, inName);
    // At the tick rate, times below kTime_Max can be written exactly as bare counts.
    mNode.SetText(xmpDM::kFrameRate, FormatRate(kTickRate));
}

XMPTrack::XMPTrack(Node inNode) : mNode(std::move(inNode))
{
    Node* const list = mNode.Find(xmpDM::kMarkers);
    if (!list || !list->IsArray())
        return;
    const std::optional<Rate> rate = RateOf(mNode);
    const auto trackType = std::make_shared<const std::string>(GetTrackType());
    // The exchange empties the list first, so unreadable items can be put back into it during the
    // loop.
    for (Node& item : std::exchange(list->children, {})) {
        if (const std::optional<Timing> timing = ReadTiming(item, rate)) {
            XMPTemporalMetadataInfo marker(std::move(item), trackType);
            marker.SetTiming(timing->start, timing->duration);
            AddMarker(std::move(marker));
        } else {
            list->children.push_back(std::move(item));
        }
    }
}

Node XMPTrack::ToNode() const
{
    // The copied markers share their nodes with this track, so TakeNode finds more than one owner
    // and copies the nodes instead of emptying them.
    return XMPTrack(*this).TakeNode();
}

Node XMPTrack::TakeNode() &&
{
    const std::optional<Rate> rate = RateOf(mNode);
    NodeList unreadable = std::move(mNode.Ensure(xmpDM::kMarkers, Node::Kind::kSeq).children);
    NodeList items;
    items.reserve(mMarkers.size() + unreadable.size());
    // Each marker is erased once its item is written. If several share a node, the earlier ones
    // copy it and the last can move it, provided nobody else holds it.
    for (auto marker = mMarkers.begin(); marker != mMarkers.end(); marker = mMarkers.erase(marker)) {
        const std::shared_ptr<const Node>& node = marker->second.mNode;
        // Two calls, as one conditional of a moved and a kept node would copy both.
        Node& item = node.use_count() == 1 ? items.emplace_back(std::move(const_cast<Node&>(*node)))
                                           : items.emplace_back(*node);
        WriteTime(item, xmpDM::kStartTime, marker->first, rate);
        WriteTime(item, xmpDM::kDuration, marker->second.GetDuration(), rate);
    }
    std::ranges::move(unreadable, std::back_inserter(items));
    mNode.SetItems(xmpDM::kMarkers, Node::Kind::kSeq, std::move(items));
    return std::move(mNode);
}

std::string_view XMPTrack::GetTrackType() const
{
    return TrackTypeOf(mNode);
}

void XMPTrack::AddMarker(XMPTemporalMetadataInfo inMarker)
{
    // Read before the call below, where the marker might be moved from before its start is
    // evaluated. The key does not follow later changes to a marker's start.
    const TickTime start = inMarker.GetStart();
    // The hint makes adding cheap when markers come in order of start; others still land in their
    // place.
    mMarkers.emplace_hint(mMarkers.end(), start, std::move(inMarker));
}

XMPTrack::MarkerList::const_iterator XMPTrack::RemoveMarker(MarkerList::const_iterator inMarker)
{
    return mMarkers.erase(inMarker);
}

XMPTrack::MarkerList XMPTrack::ClearMarkers()
{
    return std::exchange(mMarkers, {});
}

} // namespace tzatemporalxmp
