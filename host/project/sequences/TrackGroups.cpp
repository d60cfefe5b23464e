/*
 * Offers read-only views of a timeline, one for video tracks and one for audio. A group stores no
 * tracks of its own but asks the shared timeline on each call, so tracks added later show up
 * without the group being told.
 */
#include "sequences/TrackGroups.h"

namespace CV {
namespace {

// Type picks the tracks at compile time, while Derived and Interface let both groups share this
// code and still implement different interfaces.
template <class Derived, class Interface, MediaType Type>
class TrackGroup : public ZUL::Component<Derived, Interface>
{
public:
    explicit TrackGroup(std::shared_ptr<const Timeline> inTimeline) : mTimeline(std::move(inTimeline)) {}

    std::vector<InterfaceRef<ITrack>> GetTracks() const override
    {
        // Built anew for each call, so a list already returned does not follow later additions.
        return ListOf<ITrack>(mTimeline->GetTracks(Type));
    }
    TickTime GetEndTime() const override { return mTimeline->GetEndTime(Type); }

protected:
    // Shared ownership keeps a group usable after its sequence is gone.
    const std::shared_ptr<const Timeline> mTimeline;
};

class VideoTrackGroup : public TrackGroup<VideoTrackGroup, IVideoTrackGroup, kMediaType_Video>
{
public:
    using TrackGroup::TrackGroup;

    VideoFormat GetVideoFormat() const override { return mTimeline->GetVideoFormat(); }
};

class AudioTrackGroup : public TrackGroup<AudioTrackGroup, IAudioTrackGroup, kMediaType_Audio>
{
public:
    using TrackGroup::TrackGroup;

    AudioFormat GetAudioFormat() const override { return mTimeline->GetAudioFormat(); }
};

} // namespace

InterfaceRef<ITrackGroup> CreateTrackGroup(MediaType inType, std::shared_ptr<const Timeline> inTimeline)
{
    if (inType == kMediaType_Video)
        return ZUL::MakeComponent<VideoTrackGroup>(std::move(inTimeline));
    return ZUL::MakeComponent<AudioTrackGroup>(std::move(inTimeline));
}

} // namespace CV
