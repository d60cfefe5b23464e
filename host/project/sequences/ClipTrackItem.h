/*
 * Represents a stretch of a clip on a track: what plays, for how long and from when. Clip and
 * duration are fixed at construction and the start changes through an action, so moving an item
 * does not alter its length. The end is computed from the start on each call.
 */
#pragma once

#include "effects/ComponentChain.h"

#include <host/project/Tracks.h>

namespace CV {

class ClipTrackItem : public ZUL::WeakComponent<ClipTrackItem, IClipTrackItem, ITrackItemComponents>
{
public:
    /// An item that is in no track yet. Until it is placed it starts at zero.
    static InterfaceRef<ClipTrackItem> Create(InterfaceRef<IMediaClip> inMediaClip, TickTime inInPoint,
                                              TickTime inDuration);

    ClipTrackItem(InterfaceRef<IClip> inClip, TickTime inDuration, std::optional<TickTime> inStart,
                  InterfaceRef<ComponentChain> inChain);

    InterfaceRef<ClipTrackItem> Clone() const;

    TickTime GetDuration() const { return mDuration; }
    bool IsPlaced() const { return mStart->has_value(); }
    InterfaceRef<IAction> CreatePlaceAction(TickTime inStart) { return mStart.CreateSetAction(inStart); }

    TickTime GetStartTime() const override { return mStart->value_or(TickTime()); }
    TickTime GetEndTime() const override { return GetStartTime() + mDuration; }
    InterfaceRef<IClip> GetClip() const override { return mClip; }
    InterfaceRef<IComponentChain> GetComponentChain() const override { return mChain; }

private:
    const InterfaceRef<IClip> mClip;
    const TickTime mDuration;
    // Empty means not placed, which PlanInsertion requires of the items it is given. A start of
    // zero could not serve as that sign, because it is a valid position.
    Editable<std::optional<TickTime>> mStart;
    const InterfaceRef<ComponentChain> mChain;
};

using ItemList = std::vector<InterfaceRef<ClipTrackItem>>;

} // namespace CV
