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

XMP_internalIngredient ReadIngredient(const Node& inReference)
{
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
