/*
 * Keeps markers sorted by start and serial number, and builds the actions that add, move and
 * remove them. Actions end in Add, Remove or SwapStart, which alone change the set and keep each
 * marker's mIsInCollection flag in step with it. A marker's start is part of its sort key, so it
 * may change only while the marker is out of the set.
 */
#include "markers/MarkerCollection.h"

namespace CV {

InterfaceRef<MarkerCollection> MarkerCollection::Clone() const
{
    auto clone = ZUL::MakeComponent<MarkerCollection>();
    // The markers are cloned too, since the flag in a marker lets it belong to one collection
    // only.
    for (const auto& marker : mMarkers)
        clone->Add(ZUL::Require<Marker>(marker->Clone()));
    return clone;
}

std::vector<InterfaceRef<IMarker>> MarkerCollection::GetMarkerList() const
{
    return {mMarkers.begin(), mMarkers.end()};
}

InterfaceRef<IMarker> MarkerCollection::FindMarkerAtTime(TickTime inTime) const
{
    // Serial 0 is the lowest possible, so this lands on the first marker at or after inTime. With
    // markers at 10, 10 and 20, asking for 10 gives the earlier serial of the two, and asking for
    // 15 lands on 20 and gives null.
    const auto first = mMarkers.lower_bound(Key{inTime, 0});
    return first != mMarkers.end() && (*first)->mStart == inTime ? *first : nullptr;
}

InterfaceRef<IAction> MarkerCollection::CreateAddMarkerAction(const InterfaceRef<IMarker>& inMarker)
{
    return CreateMembershipAction(ZUL::Require<Marker>(inMarker), Direction::kDo);
}

InterfaceRef<IAction> MarkerCollection::CreateRemoveMarkerAction(const InterfaceRef<IMarker>& inMarker)
{
    return MakePlannedAction([self = GetSelfRef(), marker = ZUL::Require<Marker>(inMarker)] {
        // The check runs with the plan, not when the action is created. A marker that is absent by
        // then yields no steps instead of a failure.
        if (!self->mMarkers.contains(KeyOf(*marker)))
            return ActionList();
        return ActionList{self->CreateMembershipAction(marker, Direction::kUndo)};
    });
}

InterfaceRef<IAction> MarkerCollection::CreateMoveMarkerAction(const InterfaceRef<IMarker>& inMarker,
                                                               TickTime inStart)
{
    // Each run swaps the marker's start with the captured one, so the direction does not matter.
    // Moving from 5 to 8 leaves 5 in the lambda, and the next run puts it back. This is why the
    // lambda is mutable.
    return MakeEditAction([self = GetSelfRef(), marker = ZUL::Require<Marker>(inMarker),
                           start = inStart](Direction) mutable { return self->SwapStart(marker, start); });
}

InterfaceRef<IAction> MarkerCollection::CreateRemoveAllMarkersAction()
{
    return MakePlannedAction([self = GetSelfRef()] {
        ActionList steps;
        for (const auto& marker : self->GetMarkerList())
            steps.push_back(self->CreateRemoveMarkerAction(marker));
        return steps;
    });
}

InterfaceRef<IAction> MarkerCollection::CreateMembershipAction(const InterfaceRef<Marker>& inMarker,
                                                               Direction inAddsOn)
{
    return MakeEditAction([self = GetSelfRef(), marker = inMarker, inAddsOn](Direction inDirection) {
        return inDirection == inAddsOn ? self->Add(marker) : self->Remove(marker);
    });
}

Result MarkerCollection::Add(const InterfaceRef<Marker>& inMarker)
{
    // Refuses a marker that is in any collection, not just in this one.
    if (inMarker->mIsInCollection)
        return ZUL::kResultInvalidArgument;
    mMarkers.insert(inMarker);
    inMarker->mIsInCollection = true;
    return ZUL::kResultOK;
}

Result MarkerCollection::Remove(const InterfaceRef<Marker>& inMarker)
{
    const auto found = mMarkers.find(KeyOf(*inMarker));
    if (found == mMarkers.end())
        return ZUL::kResultInvalidArgument;
    mMarkers.erase(found);
    inMarker->mIsInCollection = false;
    return ZUL::kResultOK;
}

Result MarkerCollection::SwapStart(const InterfaceRef<Marker>& inMarker, TickTime& ioStart)
{
    // The marker must leave the set under its old key before the start changes, or the set's order
    // would break and the lookup would miss it. On failure neither start is touched.
    if (const Result result = Remove(inMarker); ZUL::Failed(result))
        return result;
    std::swap(inMarker->mStart, ioStart);
    return Add(inMarker);
}

} // namespace CV
