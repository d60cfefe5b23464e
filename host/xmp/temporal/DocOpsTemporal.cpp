/*
 * Edits the temporal side of a packet: its tracks, its ingredients and the pantry that holds the
 * ingredients' own metadata. Ingredient and pantry edits go straight into the tree. Tracks are
 * instead parsed into a list on first use, and PrepareForSave writes that list back when it is
 * marked as changed. TakeTrackList moves the tracks out of the tree rather than copying them, so
 * from then until the save they exist in the list alone.
 */
#include <host/xmp/DocOpsTemporal.h>

#include "DocumentParts.h"
#include "FrameCount.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tzatemporalxmp {
namespace {

using namespace VantrelXMP;

bool IsStruct(const Node& inNode)
{
    return inNode.kind == Node::Kind::kStruct;
}

/// The document first, then what its own pantry holds.
std::vector<Node> PantryEntriesFor(const Node& inDocument)
{
    // The copy gives up its pantry because the nested entries are listed beside it, which keeps
    // the receiving pantry flat.
    Node own = inDocument;
    own.name = rdf::kLi;
    own.Remove(xmpMM::kPantry);
    const std::span<const Node> nested = inDocument.GetItems(xmpMM::kPantry);
    std::vector<Node> entries(nested.begin(), nested.end());
    entries.insert(entries.begin(), std::move(own));
    return entries;
}

} // namespace

XMPDocOpsTemporal::XMPDocOpsTemporal(TXMPMeta& ioMeta)
    : mRoot(ioMeta.GetRoot()), mDocOps(TXMPDocOps::OpenXMP(ioMeta))
{}

XMPTrack& XMPDocOpsTemporal::AddTrack(XMPTrack inTrack)
{
    return Tracks().emplace_back(std::move(inTrack));
}

std::vector<XMP_internalIngredient> XMPDocOpsTemporal::GetIngredientList() const
{
    return ReadIngredients(mRoot);
}

void XMPDocOpsTemporal::RemoveIngredients(
    const std::function<bool(const XMP_internalIngredient&)>& inIsUnwanted)
{
    // An absent list counts as empty here, so Find below has something to point to.
    if (mRoot.GetItems(xmpMM::kIngredients).empty())
        return;
    NodeList& references = mRoot.Find(xmpMM::kIngredients)->children;
    erase_if(references, [&](const Node& inReference) { return inIsUnwanted(ReadIngredient(inReference)); });
    // The emptied list goes too, rather than staying behind as a bag without items.
    if (references.empty())
        mRoot.Remove(xmpMM::kIngredients);
}

void XMPDocOpsTemporal::RetimeIngredients(const std::function<void(XMP_internalIngredient&)>& inRetime)
{
    for (Node& reference : mRoot.GetItems(xmpMM::kIngredients)) {
        if (!IsStruct(reference))
            continue;
        // Only a part that changed is written, so the others keep their spelling. If
        // "/content/time:75f25d50f25" is moved to start at 4 seconds, it becomes "/time:4d2". A
        // change to the instance ID is not written back.
        const XMP_internalIngredient before = ReadIngredient(reference);
        XMP_internalIngredient after = before;
        inRetime(after);
        if (after.fromPart != before.fromPart)
            reference.SetText(stRef::kFromPart, FormatPart(after.fromPart));
        if (after.toPart != before.toPart)
            reference.SetText(stRef::kToPart, FormatPart(after.toPart));
    }
}

void XMPDocOpsTemporal::AddIngredientXMPTemporal(const TXMPMeta& inIngredient)
{
    // The reference is added even if the same document was added before, since each use is an
    // ingredient of its own. The pantry entry is shared between them.
    mRoot.Ensure(xmpMM::kIngredients, Node::Kind::kBag)
        .children.push_back(MakeIngredient(inIngredient.GetRoot()));

    NodeList& pantry = mRoot.Ensure(xmpMM::kPantry, Node::Kind::kBag).children;
    // Owns its strings, because views into the entries could dangle once the pantry grows.
    std::set<std::string> stocked;
    for (const Node& entry : pantry)
        stocked.emplace(InstanceIDOf(entry));
    for (Node& entry : PantryEntriesFor(inIngredient.GetRoot())) {
        // Entries without an ID cannot be compared, so they are added each time. For the others,
        // the insertion both tests for and records the ID, which also catches duplicates within
        // the added document.
        if (InstanceIDOf(entry).empty() || stocked.emplace(InstanceIDOf(entry)).second)
            pantry.push_back(std::move(entry));
    }
    NoteChange();
}

void XMPDocOpsTemporal::ApplyTemplateToPantry(const TXMPMeta& inTemplate, TemplateActions inActions)
{
    for (Node& entry : mRoot.GetItems(xmpMM::kPantry)) {
        if (!IsStruct(entry))
            continue;
        // Has to be a copy, as the entry's children are replaced below. The ID is put back after
        // the template so that ingredients naming this entry still find it.
        const std::string instanceID(InstanceIDOf(entry));
        TXMPMeta document;
        document.GetRoot().children = entry.children;
        TXMPUtils::ApplyTemplate(document, inTemplate, inActions);
        if (!instanceID.empty())
            document.SetProperty(xmpMM::kInstanceID, instanceID);
        entry.children = std::move(document.GetRoot().children);
    }
}

void XMPDocOpsTemporal::PrepareForSave()
{
    // The tracks have to be in the tree before mDocOps prepares it.
    if (std::exchange(mAreTracksChanged, false))
        SaveTracks();
    mDocOps.PrepareForSave();
}

std::span<XMPTrack> XMPDocOpsTemporal::TakeTrackList()
{
    // A list that was already read is handed out as it is, and the tree keeps its own track nodes.
    if (mTracks)
        return *mTracks;
    mTracks.emplace();
    for (Node& item : mRoot.GetItems(xmpDM::kTracks)) {
        if (IsStruct(item))
            mTracks->emplace_back(std::move(item));
    }
    if (Node* const tracks = mRoot.Find(xmpDM::kTracks); tracks && !mTracks->empty())
        erase_if(tracks->children, IsStruct);
    // Marked as changed even if the caller changes nothing, because the tree has lost its tracks
    // and needs them back. The span is valid until SaveTracks drops the list.
    mAreTracksTaken = mAreTracksChanged = true;
    return *mTracks;
}

std::vector<XMPTrack>& XMPDocOpsTemporal::Tracks()
{
    if (!mTracks)
        mTracks = ReadTracks(mRoot);
    return *mTracks;
}

/// The old tracks go first, so that the new ones can reuse their memory. An item that is no track stays.
void XMPDocOpsTemporal::SaveTracks()
{
    const std::vector<XMPTrack>& tracks = Tracks();
    if (tracks.empty())
        return;
    NodeList& items = mRoot.Ensure(xmpDM::kTracks, Node::Kind::kBag).children;
    erase_if(items, IsStruct);
    // Tracks that were read or added are copied into the tree and the list stays usable. Taken
    // ones are moved back and the list is dropped, so the next call of Tracks reads the tree
    // again.
    if (!std::exchange(mAreTracksTaken, false)) {
        for (const XMPTrack& track : tracks)
            items.push_back(track.ToNode());
        return;
    }
    for (XMPTrack& track : *mTracks)
        items.push_back(std::move(track).TakeNode());
    mTracks.reset();
}

} // namespace tzatemporalxmp
