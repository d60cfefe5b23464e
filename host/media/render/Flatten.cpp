/*
 * Turns nested sequences, clips and media into a self-contained render plan. FollowToMedia goes
 * from the output down, one clip per level, and the planners then work back outwards, so that
 * times and stages build up from the media to the output. Two results are kept apart on the way:
 * an empty nesting means that the stream has nothing to play, while nullopt means that a plan
 * cannot express it, and then Flatten gives up both streams.
 */
#include "render/Flatten.h"

#include "render/VideoFilters.h"

#include <host/project/Source.h>

#include <algorithm>

namespace RQ {
namespace {

using CV::Deprecated::IMedia;
using tzamediatypes::FieldType;
using ZUL::InterfaceRef;
using ZUL::Require;

/// One sequence on the way from the output down to the media, and the clip that it holds.
struct Level
{
    InterfaceRef<CV::ITrackGroup> tracks;
    InterfaceRef<CV::IClipTrackItem> item;

    InterfaceRef<CV::IMediaClip> MediaClip() const { return item->GetClip()->GetMediaClip(); }
    CV::VideoFormat VideoFormat() const { return Require<CV::IVideoTrackGroup>(tracks)->GetVideoFormat(); }
};

/// From the innermost sequence outwards. Empty when no media plays.
using Nesting = std::vector<Level>;

std::vector<InterfaceRef<CV::IClipTrackItem>> ClipItemsOf(const CV::ITrackGroup& inTracks)
{
    std::vector<InterfaceRef<CV::IClipTrackItem>> items;
    for (const auto& track : inTracks.GetTracks())
        std::ranges::copy(track->GetClipItems(), std::back_inserter(items));
    return items;
}

std::optional<Nesting> FollowToMedia(InterfaceRef<CV::ITrackGroup> inTracks, CV::MediaType inType)
{
    Nesting nesting;
    while (inTracks) {
        const auto items = ClipItemsOf(*inTracks);
        // A level without clips means that nothing plays, so the levels found so far are dropped.
        if (items.empty())
            return Nesting();
        if (items.size() > 1)
            return std::nullopt;
        // Inserting at the front puts the innermost level first, which MediaOf, SpanOf and the
        // order of the stages rely on.
        nesting.insert(nesting.begin(), {inTracks, items.front()});
        const auto nested = nesting.front().MediaClip()->GetSource()->GetSequence();
        inTracks = nested ? nested->GetTrackGroup(inType) : nullptr;
    }
    return nesting;
}

// The nesting must not be empty, as this reads its front. Flatten calls the planners only when it
// has levels.
InterfaceRef<IMedia> MediaOf(const Nesting& inNesting)
{
    return inNesting.front().MediaClip()->GetSource()->GetMedia();
}

/// Moves the span outwards through each item, which shifts it and cuts it to its own stretch.
Codec::Span SpanOf(const Nesting& inNesting)
{
    Codec::Span span;
    for (const Level& level : inNesting) {
        const CV::IClipTrackItem& item = *level.item;
        // The shift turns a time in the clip into a time in the sequence. Take a span from 0 to
        // 200 with source start 0, and an item from 100 to 150 with in point 30. The shift is 70,
        // the span moves to 70 to 270 and is cut to 100 to 150, and the source start becomes 30.
        const auto shift = item.GetStartTime() - item.GetClip()->GetInPoint();
        const auto start = std::max(span.start + shift, item.GetStartTime());
        // The new span is computed in full from the old one before it is assigned.
        span = {.start = start,
                .end = std::min(span.end + shift, item.GetEndTime()),
                .sourceStart = span.sourceStart + (start - shift - span.start)};
    }
    return span;
}

Codec::FootageOverrides OverridesOf(const Nesting& inNesting)
{
    const auto stream =
        Require<CV::Deprecated::IVideoStream>(MediaOf(inNesting)->GetStream(CV::kMediaType_Video));
    // A stream that does not specify its fields takes the field type of the innermost sequence,
    // the one that holds its clip.
    const bool leavesFieldsOpen = stream->GetFieldType() == FieldType::kUnspecified;
    return {.frameRate = stream->GetFrameRate(),
            .pixelAspect = stream->GetPixelAspectRatio(),
            .fieldType =
                leavesFieldsOpen ? inNesting.front().VideoFormat().fieldType : stream->GetFieldType(),
            .ignoreAlpha = stream->GetIgnoreAlpha(),
            .invertAlpha = stream->GetInvertAlpha(),
            .removePulldown = stream->GetRemovePulldown()};
}

bool AddStage(const Level& inLevel, Codec::VideoPlan& ioPlan)
{
    const CV::VideoFormat format = inLevel.VideoFormat();
    const auto clip = Require<CV::IVideoClip>(inLevel.MediaClip());
    // One clip with frame blending, at whatever level, switches it on for the whole plan.
    ioPlan.frameBlending = ioPlan.frameBlending || clip->GetFrameBlending();
    // The stage has to be in the plan before ApplyEffects is given the last one. If that fails,
    // PlanVideo discards the plan, this stage included.
    ioPlan.stages.push_back({.frame = {format.frameRect.Width(), format.frameRect.Height(),
                                       format.pixelAspectRatio, format.fieldType},
                             .scaleToFrame = clip->GetScaleToFrameSize()});
    return ApplyEffects(*Require<CV::ITrackItemComponents>(inLevel.item)->GetComponentChain(),
                        ioPlan.stages.back());
}

std::optional<Codec::VideoPlan> PlanVideo(const Nesting& inNesting)
{
    const InterfaceRef<ICodecSource> source(MediaOf(inNesting)->GetMediaInfo());
    if (!source)
        return std::nullopt;
    Codec::VideoPlan plan{source->GetCodecSource(), SpanOf(inNesting), OverridesOf(inNesting)};
    for (const Level& level : inNesting) {
        if (!AddStage(level, plan))
            return std::nullopt;
    }
    return plan;
}

std::optional<Codec::AudioPlan> PlanAudio(const Nesting& inNesting)
{
    const InterfaceRef<IMedia> media = MediaOf(inNesting);
    const InterfaceRef<ICodecSource> source(media->GetMediaInfo());
    if (!source)
        return std::nullopt;
    const auto stream = Require<CV::Deprecated::IAudioStream>(media->GetStream(CV::kMediaType_Audio));
    return Codec::AudioPlan{source->GetCodecSource(), SpanOf(inNesting), stream->GetSampleRate()};
}

} // namespace

std::optional<Codec::RenderPlan> Flatten(const InterfaceRef<CV::ITrackGroup>& inVideo,
                                         const InterfaceRef<CV::ITrackGroup>& inAudio)
{
    const std::optional<Nesting> video = FollowToMedia(inVideo, CV::kMediaType_Video);
    const std::optional<Nesting> audio = FollowToMedia(inAudio, CV::kMediaType_Audio);
    if (!video || !audio)
        return std::nullopt;

    Codec::RenderPlan plan{.video = video->empty() ? std::nullopt : PlanVideo(*video),
                           .audio = audio->empty() ? std::nullopt : PlanAudio(*audio)};
    // A missing plan is accepted only where the nesting was empty. Planned video without any audio
    // clip gives a plan with video alone, but audio that cannot be planned leaves no result, even
    // if the video could be.
    const bool isComplete = (plan.video || video->empty()) && (plan.audio || audio->empty());
    return isComplete ? std::optional(std::move(plan)) : std::nullopt;
}

} // namespace RQ
