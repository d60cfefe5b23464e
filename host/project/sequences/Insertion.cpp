/*
 * Plans the insertion of selected items into a timeline as a list of actions, without performing
 * them. PlanInsertion checks the request, then plans to move later items out of the way, then adds
 * missing tracks and places the new items type by type. The plan is worked out from the timeline
 * as it stands before the first step, so the helpers see the old start times.
 */
#include "sequences/Insertion.h"

#include "sequences/Sequence.h"

#include <host/project/Source.h>

#include <algorithm>
#include <set>

namespace CV {
namespace {

void Append(auto& ioList, const auto& inMore)
{
    ioList.insert(ioList.end(), inMore.begin(), inMore.end());
}

/// True when one of the items plays inTimeline, however deeply nested.
bool AnyPlays(ItemList inItems, const Timeline& inTimeline)
{
    // Doubles as the visited set: a sequence's items are queued only the first time it is met, so
    // shared nesting is not walked twice. Timelines are told apart by address.
    std::set<const Timeline*> nested;
    while (!inItems.empty()) {
        const InterfaceRef<Sequence> sequence(
            inItems.back()->GetClip()->GetMediaClip()->GetSource()->GetSequence());
        inItems.pop_back();
        if (sequence && nested.insert(&sequence->GetTimeline()).second)
            Append(inItems, sequence->GetTimeline().GetAllItems());
    }
    return nested.contains(&inTimeline);
}

bool IsInsideAClip(const Timeline& inTimeline, TickTime inTime)
{
    return std::ranges::any_of(inTimeline.GetAllItems(), [inTime](const auto& inItem) {
        // Both bounds are strict so that inserting at a cut is allowed: for a clip from 10 to 20,
        // times 10 and 20 pass and 15 is refused.
        return inItem->GetStartTime() < inTime && inTime < inItem->GetEndTime();
    });
}

bool CanInsert(const Timeline& inTimeline, const ItemList& inItems, TickTime inTime)
{
    return inTime >= tzamediatypes::kTime_Zero && !IsInsideAClip(inTimeline, inTime) &&
           std::ranges::none_of(inItems, &ClipTrackItem::IsPlaced) && !AnyPlays(inItems, inTimeline);
}

/// Moves every track by the same amount, which keeps audio and video in step.
ActionList PlanRoom(const Timeline& inTimeline, const ItemList& inItems, TickTime inTime)
{
    // The longest item sets the shift: with items of 4 and 6, everything from inTime on moves by
    // 6.
    TickTime length;
    for (const auto& item : inItems)
        length = std::max(length, item->GetDuration());

    ActionList steps;
    for (const auto& item : inTimeline.GetAllItems()) {
        if (item->GetStartTime() >= inTime)
            steps.push_back(item->CreatePlaceAction(item->GetStartTime() + length));
    }
    return steps;
}

ActionList PlanPlacement(Timeline& ioTimeline, MediaType inType, const ItemList& inItems, TickTime inTime)
{
    ActionList steps;
    TrackList tracks = ioTimeline.GetTracks(inType);
    // Item n goes on track n. New tracks join the local list at once, so the loop below can index
    // them before they are in the timeline. PlanAddTrack accepts them because they are new and
    // have the timeline's own format.
    while (tracks.size() < inItems.size()) {
        tracks.push_back(ZUL::MakeComponent<Track>(ioTimeline.GetTrackFormat(inType)));
        Append(steps, ioTimeline.PlanAddTrack(tracks.back()).value());
    }
    for (std::size_t index = 0; index < inItems.size(); ++index) {
        steps.push_back(tracks[index]->CreateListItemAction(inItems[index], inTime));
        steps.push_back(inItems[index]->CreatePlaceAction(inTime));
    }
    return steps;
}

} // namespace

Plan PlanInsertion(Timeline& ioTimeline, const SelectedItems& inItems, TickTime inTime)
{
    ItemList allItems = inItems.video;
    Append(allItems, inItems.audio);
    if (!CanInsert(ioTimeline, allItems, inTime))
        return std::nullopt;

    ActionList steps = PlanRoom(ioTimeline, allItems, inTime);
    for (const MediaType type : kMediaTypes)
        Append(steps, PlanPlacement(ioTimeline, type, inItems[type], inTime));
    return steps;
}

} // namespace CV
