/*
 * Builds master clips from a list of media or from one sequence, and reads those origins back.
 * Either factory method wraps its input in sources, and the constructor then makes one media clip
 * for each media type that a source has. The utility functions go the other way, from a clip to
 * the sequence or media behind its sources.
 */
#include <host/project/MasterClip.h>

#include "Lists.h"
#include "actions/UndoHistory.h"
#include "media/MediaClips.h"
#include "media/Sources.h"

#include <host/foundation/Contract.h>

namespace CV {
namespace {

using Deprecated::IMedia;
using Deprecated::ISource;
using tzamediatypes::TimeDisplay;
using SourceList = std::vector<InterfaceRef<ISource>>;

// Holds the sources and the clips made from them. The source list and time display are fixed at
// construction, and the clip lists are filled only there.
class MasterClip : public ZUL::Component<MasterClip, IMasterClip, UndoHistory>
{
public:
    static constexpr Guid kIID{"2A81C6F3-D7B5-4E40-9A38-5C04E1B79F62"};

    MasterClip(SourceList inSources, std::optional<TimeDisplay> inTimeDisplay)
        : mSources(std::move(inSources)), mTimeDisplay(inTimeDisplay)
    {
        for (const auto& source : mSources)
            AddClipsOf(source);
    }

    // The first source names the whole clip, so the list must not be empty.
    std::u16string GetName() const override { return mSources.front()->GetName(); }
    bool HasMediaType(MediaType inType) const override { return !mClips[inType].empty(); }
    std::optional<TimeDisplay> GetTimeDisplaySettings() const override { return mTimeDisplay; }

    std::uint32_t GetClipCount(MediaType inType) const override
    {
        return static_cast<std::uint32_t>(mClips[inType].size());
    }

    // An index past the end gives null.
    InterfaceRef<IMediaClip> GetClip(MediaType inType, std::uint32_t inIndex) const override
    {
        return inIndex < GetClipCount(inType) ? mClips[inType][inIndex] : nullptr;
    }

    /// Never empty.
    const SourceList& GetSources() const { return mSources; }

private:
    // Appends to each type's list separately, so a clip's index need not match its source's. With
    // source 0 having only video and source 1 having both types, audio clip 0 belongs to source 1.
    void AddClipsOf(const InterfaceRef<ISource>& inSource)
    {
        for (const MediaType type : kMediaTypes) {
            if (inSource->HasMediaType(type))
                mClips[type].push_back(CreateMediaClip(type, inSource));
        }
    }

    const SourceList mSources;
    const std::optional<TimeDisplay> mTimeDisplay;
    PerMediaType<std::vector<InterfaceRef<IMediaClip>>> mClips;
};

} // namespace

InterfaceRef<IMasterClip>
MasterClipFactory::CreateMasterClip(const std::vector<InterfaceRef<IMedia>>& inMedia,
                                    TimeDisplay inTimeDisplay)
{
    // GetName and GetSequence read the first source without a check, so an empty list must be
    // stopped here.
    tzacore::utility::InputContract(!inMedia.empty(), "!inMedia.empty()");
    SourceList sources;
    for (const auto& media : inMedia)
        sources.push_back(Deprecated::CreateMediaSource(media));
    return ZUL::MakeComponent<MasterClip>(std::move(sources), inTimeDisplay);
}

InterfaceRef<IMasterClip>
MasterClipFactory::CreateMasterClip(const InterfaceRef<ISequence>& inSequence,
                                    const InterfaceRef<Deprecated::ISourceFactory>& inSourceFactory)
{
    // A sequence clip has exactly one source and no time display settings of its own.
    return ZUL::MakeComponent<MasterClip>(SourceList{inSourceFactory->CreateSequenceSource(inSequence)},
                                          std::nullopt);
}

InterfaceRef<ISequence> MasterClipUtils::GetSequence(const InterfaceRef<IMasterClip>& inMasterClip)
{
    // Looking at the first source is enough, since a clip has either media sources or a single
    // sequence source. Media sources answer null here.
    return ZUL::Require<MasterClip>(inMasterClip)->GetSources().front()->GetSequence();
}

InterfaceRef<IMedia> MasterClipUtils::GetDeprecatedMedia(const InterfaceRef<IMasterClip>& inMasterClip,
                                                         std::uint32_t inIndex)
{
    const auto masterClip = ZUL::Require<MasterClip>(inMasterClip);
    const SourceList& sources = masterClip->GetSources();
    // The index counts sources, not clips of a type. It gives null past the end, and also for a
    // source that wraps a sequence.
    return inIndex < sources.size() ? sources[inIndex]->GetMedia() : nullptr;
}

} // namespace CV
