/*
 * Reads the temporal parts of a document's nodes into plain values, and builds the reference that
 * makes one document an ingredient of another. Times in a marker depend on the frame rate of its
 * track, so callers get the rate from RateOf once and pass it to ReadTiming for each item. Missing
 * texts get defaults, while unreadable times are reported as nothing.
 */
#include "DocumentParts.h"

#include "FrameCount.h"

#include <host/xmp/Vocabulary.h>

namespace tzatemporalxmp {

using namespace VantrelXMP;

std::vector<XMPTrack> ReadTracks(const Node& inDocument)
{
    std::vector<XMPTrack> tracks;
    for (const Node& item : inDocument.GetItems(xmpDM::kTracks)) {
        if (item.kind == Node::Kind::kStruct)
            tracks.emplace_back(item);
    }
    return tracks;
}

std::string_view TrackTypeOf(const Node& inTrack)
{
    return inTrack.GetText(xmpDM::kTrackType).value_or("");
}

std::optional<Rate> RateOf(const Node& inTrack)
{
    const auto text = inTrack.GetText(xmpDM::kFrameRate);
    // A missing rate means one frame a second, so a bare count is then in seconds. This differs
    // from a rate that is there but unreadable.
    return text ? ParseRate(*text) : Rate();
}

std::optional<TickTime> ReadTime(const Node& inMarker, const Name& inField, std::optional<Rate> inRate)
{
    return inMarker.Find(inField) ? ParseFrameCount(inMarker.GetText(inField).value_or(""), inRate)
                                  : TickTime();
}

std::optional<Timing> ReadTiming(const Node& inItem, std::optional<Rate> inRate)
{
    const std::optional<TickTime> start = ReadTime(inItem, xmpDM::kStartTime, inRate);
    const std::optional<TickTime> duration = ReadTime(inItem, xmpDM::kDuration, inRate);
    // An empty optional compares less than any value, so the negated test turns away both an
    // unreadable duration and a negative one. A negative start is accepted.
    if (inItem.kind != Node::Kind::kStruct || !start || !(duration >= TickTime()))
        return std::nullopt;
    return Timing{*start, *duration};
}

XMP_internalIngredient ReadIngredient(const Node& inReference)
{
    // A missing part is read as an empty text, which ParsePart answers with the whole time range.
    return {.instanceID = std::string(inReference.GetText(stRef::kInstanceID).value_or("")),
            .fromPart = ParsePart(inReference.GetText(stRef::kFromPart).value_or("")),
            .toPart = ParsePart(inReference.GetText(stRef::kToPart).value_or(""))};
}

std::vector<XMP_internalIngredient> ReadIngredients(const Node& inDocument)
{
    std::vector<XMP_internalIngredient> ingredients;
    for (const Node& reference : inDocument.GetItems(xmpMM::kIngredients))
        ingredients.push_back(ReadIngredient(reference));
    return ingredients;
}

Node MakeIngredient(const Node& inDocument)
{
    Node reference(rdf::kLi, Node::Kind::kStruct);
    reference.SetText(stRef::kInstanceID, InstanceIDOf(inDocument));
    // Unlike the instance ID, which is written even if empty, the document ID is left out when
    // there is none.
    if (const auto documentID = inDocument.GetText(xmpMM::kDocumentID))
        reference.SetText(stRef::kDocumentID, *documentID);
    reference.SetText(stRef::kFromPart, kWholeTimePart);
    reference.SetText(stRef::kToPart, kWholeTimePart);
    return reference;
}

std::string_view InstanceIDOf(const Node& inDocument)
{
    return inDocument.GetText(xmpMM::kInstanceID).value_or("");
}

} // namespace tzatemporalxmp
