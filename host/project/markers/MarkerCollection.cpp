#include "markers/MarkerCollection.h"

namespace CV {

InterfaceRef<MarkerCollection> MarkerCollection::Clone() const
{
    auto clone = ZUL::MakeComponent<MarkerCollection>();
    for (const auto& [key, marker] : mMarkers)
        clone->Add(ZUL::Require<Marker>(marker->Clone()));
    return clone;
}

std::vector<InterfaceRef<IMarker>> MarkerCollection::GetMarkerList() const
{
    std::vector<InterfaceRef<IMarker>> list;
    list.reserve(mMarkers.size());
    for (const auto& [key, marker] : mMarkers)
        list.push_back(marker);
    return list;
}

InterfaceRef<IMarker> MarkerCollection::FindMarkerAtTime(TickTime inTime) const
{
    const auto first = mMarkers.lower_bound({inTime, 0});
    return first != mMarkers.end() && first->second->mStart == inTime ? first->second : nullptr;
}

InterfaceRef<IAction> MarkerCollection::CreateAddMarkerAction(const InterfaceRef<IMarker>& inMarker)
{
    const auto self = GetSelfRef();
    const auto marker = ZUL::Require<Marker>(inMarker);
    return MakeAction([=] { return self->Add(marker); }, [=] { self->Remove(marker); });
}

InterfaceRef<IAction> MarkerCollection::CreateRemoveMarkerAction(const InterfaceRef<IMarker>& inMarker)
{
    const auto self = GetSelfRef();
    const auto marker = ZUL::Require<Marker>(inMarker);
    return MakePlannedAction([=] {
        if (!self->mMarkers.contains(KeyOf(*marker)))
            return ActionList();
        return ActionList{MakeAction([=] { return self->Remove(marker); }, [=] { self->Add(marker); })};
    });
}

InterfaceRef<IAction> MarkerCollection::CreateMoveMarkerAction(const InterfaceRef<IMarker>& inMarker,
                                                               TickTime inStart)
{
    const auto swap = [self = GetSelfRef(), marker = ZUL::Require<Marker>(inMarker),
                       start = std::make_shared<TickTime>(inStart)] {
        return self->SwapStart(marker, *start);
    };
    return MakeAction(swap, swap);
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

Result MarkerCollection::Add(const InterfaceRef<Marker>& inMarker)
{
    if (inMarker->mIsInCollection)
        return ZUL::kResultInvalidArgument;
    mMarkers.emplace(KeyOf(*inMarker), inMarker);
    inMarker->mIsInCollection = true;
    return ZUL::kResultOK;
}

Result MarkerCollection::Remove(const InterfaceRef<Marker>& inMarker)
{
    if (mMarkers.erase(KeyOf(*inMarker)) == 0)
        return ZUL::kResultInvalidArgument;
    inMarker->mIsInCollection = false;
    return ZUL::kResultOK;
}

Result MarkerCollection::SwapStart(const InterfaceRef<Marker>& inMarker, TickTime& ioStart)
{
    if (const Result result = Remove(inMarker); ZUL::Failed(result))
        return result;
    std::swap(inMarker->mStart, ioStart);
    return Add(inMarker);
}

} // namespace CV
