/*
 * Implements a marker as a shared, read-only node with its start, duration and track type held
 * beside it. Copies of a marker share the node until one is edited; EditNode then gives that one a
 * node of its own. Timing changes do not touch the node, and its time texts are brought up to date
 * when XMPTrack turns the marker back into an item.
 */
#include <host/xmp/Marker.h>

#include <host/xmp/Vocabulary.h>

namespace tzatemporalxmp {
namespace {

using namespace VantrelXMP;

Name NameOf(MarkerField inField)
{
    // Indexed by the value of MarkerField, so the order has to follow that enumeration.
    constexpr Name kByField[] = {xmpDM::kName,     xmpDM::kComment, xmpDM::kType,
                                 xmpDM::kLocation, xmpDM::kTarget,  xmpDM::kCuePointType};
    return kByField[static_cast<std::size_t>(inField)];
}

} // namespace

XMPTemporalMetadataInfo::XMPTemporalMetadataInfo(TickTime inStart, TickTime inDuration)
    : XMPTemporalMetadataInfo(Node(rdf::kLi, Node::Kind::kStruct), nullptr)
{
    // Other readers expect a start, also where it is zero. The track fills in any other.
    EditNode().SetText(xmpDM::kStartTime, "0");
    SetTiming(inStart, inDuration);
}

XMPTemporalMetadataInfo::XMPTemporalMetadataInfo(Node inNode, std::shared_ptr<const std::string> inTrackType)
    : XMPTemporalMetadataInfo(std::make_shared<Node>(std::move(inNode)), std::move(inTrackType))
{}

XMPTemporalMetadataInfo::XMPTemporalMetadataInfo(std::shared_ptr<const Node> inNode,
                                                 std::shared_ptr<const std::string> inTrackType)
    : mNode(std::move(inNode)), mTrackType(std::move(inTrackType))
{}

void XMPTemporalMetadataInfo::SetTiming(TickTime inStart, TickTime inDuration)
{
    // No node is copied here, which lets the collector shift many markers cheaply.
    mStart = inStart;
    mDuration = inDuration;
}

MarkerKind XMPTemporalMetadataInfo::GetKind() const
{
    // The type is tested before the duration, and GetMarkerField falls back to the track's type.
    // An untyped marker on a speech track is therefore a spoken word whatever its length.
    if (GetMarkerField(MarkerField::kTypes) == kSpeechType)
        return MarkerKind::kSpokenWord;
    return mDuration == TickTime() ? MarkerKind::kInstant : MarkerKind::kSpan;
}

std::string_view XMPTemporalMetadataInfo::GetMarkerField(MarkerField inField) const
{
    const std::string_view text = mNode->GetText(NameOf(inField)).value_or("");
    // The view points into the node or the shared track type, so it should not be kept across an
    // edit of the marker.
    return text.empty() && inField == MarkerField::kTypes && mTrackType ? *mTrackType : text;
}

void XMPTemporalMetadataInfo::SetMarkerField(MarkerField inField, std::string_view inText)
{
    const std::string text(inText); // may be a view of the node that EditNode gives up
    // An empty text removes the field. For the type, this brings the track's type back into
    // effect.
    if (text.empty())
        EditNode().Remove(NameOf(inField));
    else
        EditNode().SetText(NameOf(inField), text);
}

std::vector<XMPCuePointParam> XMPTemporalMetadataInfo::GetCuePointParams() const
{
    std::vector<XMPCuePointParam> params;
    for (const Node& item : mNode->GetItems(xmpDM::kCuePointParams)) {
        // A parameter without a key or value is kept with an empty text, so the result has one
        // entry for each item.
        params.push_back({std::string(item.GetText(xmpDM::kKey).value_or("")),
                          std::string(item.GetText(xmpDM::kValue).value_or(""))});
    }
    return params;
}

void XMPTemporalMetadataInfo::SetCuePointParams(const std::vector<XMPCuePointParam>& inParams)
{
    NodeList items;
    for (const XMPCuePointParam& param : inParams) {
        Node& item = items.emplace_back(rdf::kLi, Node::Kind::kStruct);
        item.SetText(xmpDM::kKey, param.key);
        item.SetText(xmpDM::kValue, param.value);
    }
    EditNode().SetItems(xmpDM::kCuePointParams, Node::Kind::kSeq, std::move(items));
}

Node& XMPTemporalMetadataInfo::EditNode()
{
    // Copies even if nobody else holds the node, which may belong to a whole metadata tree. Other
    // markers and that tree do not see the edit, and each call costs a full copy.
    const auto copy = std::make_shared<Node>(*mNode);
    mNode = copy;
    return *copy;
}

} // namespace tzatemporalxmp
