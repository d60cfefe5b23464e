#pragma once

#include "markers/Marker.h"

#include <set>

namespace CV {

class MarkerCollection : public ZUL::Component<MarkerCollection, IMarkers>
{
public:
    InterfaceRef<MarkerCollection> Clone() const;

    std::vector<InterfaceRef<IMarker>> GetMarkerList() const override;
    InterfaceRef<IMarker> FindMarkerAtTime(TickTime inTime) const override;

    InterfaceRef<IAction> CreateAddMarkerAction(const InterfaceRef<IMarker>& inMarker) override;
    InterfaceRef<IAction> CreateMoveMarkerAction(const InterfaceRef<IMarker>& inMarker,
                                                 TickTime inStart) override;
    InterfaceRef<IAction> CreateRemoveMarkerAction(const InterfaceRef<IMarker>& inMarker) override;
    InterfaceRef<IAction> CreateRemoveAllMarkersAction() override;

private:
    /// A marker's start and its serial number, which finds it at once among many that share the start.
    using Key = std::pair<TickTime, std::uint64_t>;
    static Key KeyOf(const Marker& inMarker) { return {inMarker.mStart, inMarker.mSerialNumber}; }

    /// Orders the markers by their keys, which they keep themselves, so that the set holds nothing more.
    struct ByKey
    {
        using is_transparent = void;

        static Key KeyOf(const Key& inKey) { return inKey; }
        static Key KeyOf(const InterfaceRef<Marker>& inMarker) { return MarkerCollection::KeyOf(*inMarker); }

        template <class Left, class Right>
        bool operator()(const Left& inLeft, const Right& inRight) const
        {
            return KeyOf(inLeft) < KeyOf(inRight);
        }
    };

    /// Adds the marker when it runs in inAddsOn, and removes it when it runs in the other direction.
    InterfaceRef<IAction> CreateMembershipAction(const InterfaceRef<Marker>& inMarker, Direction inAddsOn);

    Result Add(const InterfaceRef<Marker>& inMarker);
    Result Remove(const InterfaceRef<Marker>& inMarker);

    /// Moves the marker to ioStart, which is left holding the start that it had.
    Result SwapStart(const InterfaceRef<Marker>& inMarker, TickTime& ioStart);

    std::set<InterfaceRef<Marker>, ByKey> mMarkers;
};

} // namespace CV
