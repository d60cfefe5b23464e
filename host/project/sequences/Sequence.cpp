/*
 * Implements a sequence on top of a timeline and turns edit requests into actions. Arguments are
 * converted when the action is created, but the plan comes from a closure, so whether the edit is
 * possible is judged by the timeline's state when that closure runs.
 */
#include "sequences/Sequence.h"

#include "sequences/Insertion.h"
#include "sequences/TrackGroups.h"

#include <algorithm>

namespace CV {
namespace {

// Snaps back to the start of the frame: at 100 ticks a frame, 260 lies in frame 2 and becomes 200.
// With a zero rate or an invalid time there is no frame to compute, so the time passes through
// unchanged.
TickTime StartOfFrame(TickTime inTime, FrameRate inRate)
{
    return inRate.IsZero() || !inTime.IsValid() ? inTime
                                                : TickTime::FrameToTime(inTime.ToFrame64(inRate), inRate);
}

} // namespace

// The groups are built from the member mTimeline, since inTimeline has been moved from by then.
Sequence::Sequence(std::u16string inName, std::shared_ptr<Timeline> inTimeline,
                   InterfaceRef<MarkerCollection> inMarkers)
    : mName(std::move(inName)),
      mTimeline(std::move(inTimeline)), mGroups{CreateTrackGroup(kMediaType_Video, mTimeline),
                                                CreateTrackGroup(kMediaType_Audio, mTimeline)},
      mMarkers(std::move(inMarkers))
{}

InterfaceRef<IAction> Sequence::CreateSetNameAction(std::u16string inName)
{
    return mName.CreateSetAction(std::move(inName));
}

TickTime Sequence::GetEndTime() const
{
    return std::max(mTimeline->GetEndTime(kMediaType_Video), mTimeline->GetEndTime(kMediaType_Audio));
}

InterfaceRef<ISequence> Sequence::Clone() const
{
    // The undo history is not carried over, since its actions refer to this sequence's timeline
    // and not to the clone's.
    const auto clone = ZUL::MakeComponent<Sequence>(*mName, mTimeline->Clone(), mMarkers->Clone());
    CopyPropertiesTo(*clone);
    return clone;
}

InterfaceRef<IAction> Sequence::CreateAddTrackAction(const InterfaceRef<ITrack>& inTrack)
{
    // Captures the timeline rather than this: an action that held the sequence while sitting in
    // the sequence's history would form a reference cycle.
    return MakePlannedAction([timeline = mTimeline, track = ZUL::Require<Track>(inTrack)] {
        return timeline->PlanAddTrack(track);
    });
}

InterfaceRef<IAction>
Sequence::CreateInsertSelectionAction(const InterfaceRef<ITrackItemSelection>& inSelection, TickTime inTime,
                                      MediaType inAlignTo)
{
    const SelectedItems items = ZUL::Require<Selection>(inSelection)->GetItems();
    // inAlignTo chooses the grid, either video frames or the much finer audio samples.
    const TickTime time = StartOfFrame(inTime, mTimeline->GetTrackFormat(inAlignTo).rate);
    return MakePlannedAction(
        [timeline = mTimeline, items, time] { return PlanInsertion(*timeline, items, time); });
}

InterfaceRef<ISequence> SequenceFactory::CreateSequence(std::u16string inName, const VideoFormat& inVideo,
                                                        const AudioFormat& inAudio)
{
    return ZUL::MakeComponent<Sequence>(std::move(inName), std::make_shared<Timeline>(inVideo, inAudio),
                                        ZUL::MakeComponent<MarkerCollection>());
}

} // namespace CV
