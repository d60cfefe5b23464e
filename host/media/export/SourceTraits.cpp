/*
 * Looks through a sequence's track groups to learn what an exporter has to know about its source:
 * the formats, whether there is any picture, alpha or sound, and where the content ends. ListMedia
 * flattens nested sequences into one list of media, and the traits follow from tests over that
 * list. The formats themselves come from the outer track groups.
 */
#include "export/SourceTraits.h"

#include "import/MediaInfo.h"

#include <host/project/Source.h>

#include <algorithm>

namespace RQ {
namespace {

using MediaRef = ZUL::InterfaceRef<CV::Deprecated::IMedia>;

/// The media that a group plays, also through nested sequences.
std::vector<MediaRef> ListMedia(const CV::ITrackGroup& inGroup, CV::MediaType inType)
{
    // Media used by several clips is listed once for each use. That does no harm, as callers only
    // ask whether the list is empty and whether any or all entries pass a test.
    std::vector<MediaRef> media;
    for (const auto& track : inGroup.GetTracks()) {
        for (const auto& item : track->GetClipItems()) {
            const auto source = item->GetClip()->GetMediaClip()->GetSource();
            // A nested sequence adds its media of the same type, not itself. One with no clips
            // adds nothing, so a group holding only such sequences counts as empty.
            if (const auto nested = source->GetSequence())
                std::ranges::move(ListMedia(*nested->GetTrackGroup(inType), inType),
                                  std::back_inserter(media));
            else
                media.push_back(source->GetMedia());
        }
    }
    return media;
}

bool HasAlpha(const MediaRef& inMedia)
{
    const ZUL::InterfaceRef<Zorrin::MediaInfo> mediaInfo(inMedia->GetMediaInfo());
    // Media without this information counts as having no alpha.
    return mediaInfo && mediaInfo->HasAlpha();
}

bool IsMono(const MediaRef& inMedia)
{
    const auto& audio = inMedia->GetDescription().audio;
    // Media with no audio description is not mono, and a single such entry keeps the channel type
    // of the sequence.
    return audio && audio->format.channelType == SV::AudioChannelType::kMono;
}

} // namespace

SourceTraits ReadSourceTraits(const ZUL::InterfaceRef<CV::IVideoTrackGroup>& inVideo,
                              const ZUL::InterfaceRef<CV::IAudioTrackGroup>& inAudio)
{
    SourceTraits source;
    // A null group is skipped, so its has flag and format keep the values SourceTraits starts
    // with.
    if (inVideo) {
        const auto media = ListMedia(*inVideo, CV::kMediaType_Video);
        source.video = inVideo->GetVideoFormat();
        source.hasVideo = !media.empty();
        source.hasAlpha = std::ranges::any_of(media, HasAlpha);
        source.end = inVideo->GetEndTime();
    }
    if (inAudio) {
        const auto media = ListMedia(*inAudio, CV::kMediaType_Audio);
        source.audio = inAudio->GetAudioFormat();
        // The mono test below asks for hasAudio as well, because all_of is true for an empty list
        // and would turn a silent group into mono.
        source.hasAudio = !media.empty();
        // The later end wins: with 10 seconds of video and 12 of audio, the source ends at 12.
        source.end = std::max(source.end, inAudio->GetEndTime());

        // The sequence that is made for a mono file is stereo, which the output need not be.
        if (source.hasAudio && std::ranges::all_of(media, IsMono))
            source.audio.channelType = SV::AudioChannelType::kMono;
    }
    return source;
}

} // namespace RQ
