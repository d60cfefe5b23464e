/*
 * Builds and copies the items that stand on a track. Create wraps the media clip and in point in
 * an immutable Clip and begins with a new component chain and no start time. Clone reuses the Clip
 * but gives the copy a chain of its own.
 */
#include "sequences/ClipTrackItem.h"

namespace CV {
namespace {

class Clip : public ZUL::Component<Clip, IClip>
{
public:
    Clip(InterfaceRef<IMediaClip> inMediaClip, TickTime inInPoint)
        : mMediaClip(std::move(inMediaClip)), mInPoint(inInPoint)
    {}

    InterfaceRef<IMediaClip> GetMediaClip() const override { return mMediaClip; }
    TickTime GetInPoint() const override { return mInPoint; }

private:
    const InterfaceRef<IMediaClip> mMediaClip;
    const TickTime mInPoint;
};

} // namespace

InterfaceRef<ClipTrackItem> ClipTrackItem::Create(InterfaceRef<IMediaClip> inMediaClip, TickTime inInPoint,
                                                  TickTime inDuration)
{
    return ZUL::MakeComponent<ClipTrackItem>(ZUL::MakeComponent<Clip>(std::move(inMediaClip), inInPoint),
                                             inDuration, std::nullopt, ZUL::MakeComponent<ComponentChain>());
}

ClipTrackItem::ClipTrackItem(InterfaceRef<IClip> inClip, TickTime inDuration, std::optional<TickTime> inStart,
                             InterfaceRef<ComponentChain> inChain)
    : mClip(std::move(inClip)), mDuration(inDuration), mStart(inStart), mChain(std::move(inChain))
{}

InterfaceRef<ClipTrackItem> ClipTrackItem::Clone() const
{
    // *mStart yields the optional, not the time in it, so an unplaced item clones as unplaced. The
    // Clip can be shared because its fields are const, whereas passing mChain itself would tie
    // both items to the same components.
    return ZUL::MakeComponent<ClipTrackItem>(mClip, mDuration, *mStart, mChain->Clone());
}

} // namespace CV
