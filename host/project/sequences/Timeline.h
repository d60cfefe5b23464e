#pragma once

#include "sequences/Track.h"

namespace CV {

/// The formats and the tracks of a sequence. The sequence shares it with its track groups and with the
/// actions in its history, none of which may hold the sequence itself.
class Timeline
{
public:
    Timeline(const VideoFormat& inVideo, const AudioFormat& inAudio, PerMediaType<TrackList> inTracks = {});

    std::shared_ptr<Timeline> Clone() const;

    const VideoFormat& GetVideoFormat() const { return mVideoFormat; }
    const AudioFormat& GetAudioFormat() const { return mAudioFormat; }
    TrackFormat GetTrackFormat(MediaType inType) const;

    const TrackList& GetTracks(MediaType inType) const { return *mTracks[inType]; }
    TickTime GetEndTime(MediaType inType) const;

    /// Of all tracks, video and audio.
    ItemList GetAllItems() const;

    Plan PlanAddTrack(const InterfaceRef<Track>& inTrack);

private:
    const VideoFormat mVideoFormat;
    const AudioFormat mAudioFormat;
    PerMediaType<Editable<TrackList>> mTracks;
};

} // namespace CV
