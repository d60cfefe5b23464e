/*
 * Turns one entry of a media info into a media object with up to one video and one audio stream.
 * The factory checks the index, then the constructor copies the description and creates the
 * streams that it names. Later calls read that copy or ask the streams.
 */
#include <host/project/Media.h>

#include "Lists.h"
#include "media/Streams.h"

#include <algorithm>

namespace CV::Deprecated {
namespace {

class Media : public ZUL::Component<Media, IMedia>
{
public:
    // mDescription is read through the member mMediaInfo because the parameter has already been
    // moved from. This relies on mMediaInfo being declared first.
    Media(InterfaceRef<IMediaInfo> inMediaInfo, std::uint32_t inIndex)
        : mMediaInfo(std::move(inMediaInfo)), mDescription(mMediaInfo->GetMediaDescription(inIndex))
    {
        // A type that the description lacks keeps a null stream, which GetStream passes on to
        // callers.
        if (mDescription.video)
            mStreams.video = ZUL::MakeComponent<VideoStream>(*mDescription.video);
        if (mDescription.audio)
            mStreams.audio = ZUL::MakeComponent<AudioStream>(*mDescription.audio);
    }

    std::uint32_t GetImporterID() const override { return mDescription.importerID; }
    bool HasFileSource() const override { return !mDescription.filePath.empty(); }

    InterfaceRef<IMediaInfo> GetMediaInfo() const override { return mMediaInfo; }
    const MediaDescription& GetDescription() const override { return mDescription; }

    InterfaceRef<IStream> GetStream(MediaType inType) const override { return mStreams[inType]; }

    TickTime GetDuration() const override
    {
        // The longest stream counts: 10 seconds of video with 12 of audio gives 12. The streams
        // are asked on each call, so rate overrides show at once. Without streams the default
        // TickTime is returned.
        TickTime longest;
        for (const MediaType type : kMediaTypes) {
            if (mStreams[type])
                longest = std::max(longest, mStreams[type]->GetDuration());
        }
        return longest;
    }

private:
    const InterfaceRef<IMediaInfo> mMediaInfo;
    const MediaDescription mDescription;
    PerMediaType<InterfaceRef<IStream>> mStreams;
};

} // namespace

Result MediaFactory::CreateFileMedia(const InterfaceRef<IMediaInfo>& inMediaInfo, std::uint32_t inIndex,
                                     InterfaceRef<IMedia>& outMedia)
{
    // With a count of 2, indexes 0 and 1 pass and 2 is refused, leaving outMedia as it was.
    if (inIndex >= inMediaInfo->GetMediaCount())
        return ZUL::kResultInvalidArgument;
    outMedia = ZUL::MakeComponent<Media>(inMediaInfo, inIndex);
    return ZUL::kResultOK;
}

} // namespace CV::Deprecated
