/*
 * Keeps the items of one track in order of start time and hands them out as interface lists. New
 * items are listed by a search on the start times, and the track's end is read from the last item,
 * so both depend on that order.
 */
#include "sequences/Track.h"

#include <algorithm>

namespace CV {
namespace {

class EmptyTrackItem : public ZUL::Component<EmptyTrackItem, ITrackItem>
{
public:
    explicit EmptyTrackItem(TickTime inStart) : mStart(inStart) {}

    TickTime GetStartTime() const override { return mStart; }
    TickTime GetEndTime() const override { return tzamediatypes::kTime_Max; }

private:
    const TickTime mStart;
};

} // namespace

Track::Track(const TrackFormat& inFormat, ItemList inItems, bool inIsInSequence)
    : mFormat(inFormat), mItems(std::move(inItems)), mIsInSequence(inIsInSequence)
{}

InterfaceRef<Track> Track::Clone() const
{
    return ZUL::MakeComponent<Track>(mFormat, CloneAll(*mItems), IsInSequence());
}

TickTime Track::GetEndTime() const
{
    // The last item is also the one that ends last, as insertion keeps items from overlapping. An
    // empty track ends at zero.
    return mItems->empty() ? TickTime() : mItems->back()->GetEndTime();
}

InterfaceRef<IAction> Track::CreateListItemAction(const InterfaceRef<ClipTrackItem>& inItem, TickTime inTime)
{
    ItemList items = *mItems;
    // With starts of 0, 10 and 20, time 10 gives index 1 and time 15 gives index 2.
    items.insert(std::ranges::lower_bound(items, inTime, {}, &ClipTrackItem::GetStartTime), inItem);
    // The action carries the whole new list, so of two planned from the same state the second
    // would drop the first one's item. The start time needs its own CreatePlaceAction.
    return mItems.CreateSetAction(std::move(items));
}

std::vector<InterfaceRef<IClipTrackItem>> Track::GetClipItems() const
{
    return ListOf<IClipTrackItem>(*mItems);
}

std::vector<InterfaceRef<ITrackItem>> Track::GetTrackItems() const
{
    auto items = ListOf<ITrackItem>(*mItems);
    // Added even to an empty track, so the result has at least one entry. Gaps between clips get
    // no such item.
    items.push_back(ZUL::MakeComponent<EmptyTrackItem>(GetEndTime()));
    return items;
}

InterfaceRef<ITrack> TrackFactory::CreateVideoClipTrack(FrameRate inFrameRate)
{
    return ZUL::MakeComponent<Track>(TrackFormat::ForVideo(inFrameRate));
}

InterfaceRef<ITrack> TrackFactory::CreateAudioClipTrack(const AudioFormat& inFormat)
{
    return ZUL::MakeComponent<Track>(TrackFormat::ForAudio(inFormat));
}

} // namespace CV
