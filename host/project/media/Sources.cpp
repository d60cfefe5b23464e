/*
 * Gives media and sequences one common source interface, so that clips can refer to either. A
 * source answers from the object it wraps and returns null for the other kind, which is how
 * callers tell the two apart.
 */
#include "media/Sources.h"

namespace CV::Deprecated {
namespace {

class MediaSource : public ZUL::Component<MediaSource, ISource>
{
public:
    explicit MediaSource(InterfaceRef<IMedia> inMedia) : mMedia(std::move(inMedia)) {}

    InterfaceRef<IMedia> GetMedia() const override { return mMedia; }
    InterfaceRef<ISequence> GetSequence() const override { return nullptr; }
    std::u16string GetName() const override { return mMedia->GetDescription().name; }
    // The type is present when the media has a stream for it.
    bool HasMediaType(MediaType inType) const override { return mMedia->GetStream(inType) != nullptr; }

    TickTime GetDuration(MediaType inType) const override
    {
        // GetStream gives null for a missing type, so that case is answered before the stream is
        // used.
        return HasMediaType(inType) ? mMedia->GetStream(inType)->GetDuration() : TickTime();
    }

private:
    const InterfaceRef<IMedia> mMedia;
};

class SequenceSource : public ZUL::Component<SequenceSource, ISource>
{
public:
    explicit SequenceSource(InterfaceRef<ISequence> inSequence) : mSequence(std::move(inSequence)) {}

    InterfaceRef<IMedia> GetMedia() const override { return nullptr; }
    InterfaceRef<ISequence> GetSequence() const override { return mSequence; }
    std::u16string GetName() const override { return mSequence->GetName(); }
    // A sequence has a track group for each type, so presence is judged by length: a group that
    // ends at zero counts as absent.
    bool HasMediaType(MediaType inType) const override { return GetDuration(inType) > TickTime(); }

    TickTime GetDuration(MediaType inType) const override
    {
        // Asked of the sequence on each call, so edits to its tracks change the answer.
        return mSequence->GetTrackGroup(inType)->GetEndTime();
    }

private:
    const InterfaceRef<ISequence> mSequence;
};

} // namespace

InterfaceRef<ISource> CreateMediaSource(InterfaceRef<IMedia> inMedia)
{
    return ZUL::MakeComponent<MediaSource>(std::move(inMedia));
}

InterfaceRef<ISource> SourceFactory::CreateSequenceSource(InterfaceRef<ISequence> inSequence) const
{
    return ZUL::MakeComponent<SequenceSource>(std::move(inSequence));
}

} // namespace CV::Deprecated
