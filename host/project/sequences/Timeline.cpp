/*
 * Answers questions across the tracks of a sequence and plans the adding of new ones. End times
 * and item lists are recomputed from the tracks on each call, so no cached value has to follow an
 * edit.
 */
#include "sequences/Timeline.h"

#include <algorithm>

namespace CV {

Timeline::Timeline(const VideoFormat& inVideo, const AudioFormat& inAudio, PerMediaType<TrackList> inTracks)
    : mVideoFormat(inVideo),
      mAudioFormat(inAudio), mTracks{Editable(std::move(inTracks.video)), Editable(std::move(inTracks.audio))}
{}

std::shared_ptr<Timeline> Timeline::Clone() const
{
    // Cloned tracks keep their in-sequence flag and go straight into the new timeline, because
    // PlanAddTrack would refuse them.
    return std::make_shared<Timeline>(
        mVideoFormat, mAudioFormat,
        PerMediaType<TrackList>{CloneAll(*mTracks.video), CloneAll(*mTracks.audio)});
}

TrackFormat Timeline::GetTrackFormat(MediaType inType) const
{
    return inType == kMediaType_Video ? TrackFormat::ForVideo(mVideoFormat.frameRate)
                                      : TrackFormat::ForAudio(mAudioFormat);
}

TickTime Timeline::GetEndTime(MediaType inType) const
{
    TickTime end;
    for (const auto& track : GetTracks(inType))
        end = std::max(end, track->GetEndTime());
    return end;
}

ItemList Timeline::GetAllItems() const
{
    ItemList items;
    for (const MediaType type : kMediaTypes) {
        // GetItems returns a reference, so begin and end belong to the same list; the insert
        // depends on that.
        for (const auto& track : GetTracks(type))
            items.insert(items.end(), track->GetItems().begin(), track->GetItems().end());
    }
    return items;
}

Plan Timeline::PlanAddTrack(const InterfaceRef<Track>& inTrack)
{
    const MediaType type = inTrack->GetFormat().mediaType;
    // The flag keeps a track from being added twice, here or elsewhere. Formats must match
    // exactly: a 30 fps track is refused at 25 fps, as is a mono track in a stereo timeline.
    if (inTrack->IsInSequence() || inTrack->GetFormat() != GetTrackFormat(type))
        return std::nullopt;
    return ActionList{inTrack->CreateEnterSequenceAction(), mTracks[type].CreateAppendAction({inTrack})};
}

} // namespace CV
