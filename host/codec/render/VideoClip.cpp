/*
 * Turns a plan's source into finished pictures for given times. The constructor opens the footage,
 * settles the rate at which it plays, fits the span to it and, where needed, wraps the reader in
 * one that deinterlaces or removes pulldown. PictureAt then maps a time to a picture's index, and
 * FinishedPicture reads and filters that picture or takes it from mRecent. The mapping depends on
 * mPicturesInFrame, which the wrapping sets.
 */
#include "render/VideoClip.h"

#include "libav/Frames.h"
#include "render/Fields.h"
#include "render/Spans.h"

namespace Codec {
namespace {

using tzamediatypes::FieldType;
using tzamediatypes::IsInterlaced;

PictureRecipe RecipeFor(const VideoPlan& inPlan, const Survey& inSurvey, const VideoFormat& inFormat,
                        const PictureForm& inForm)
{
    PictureRecipe recipe{.orientation = inSurvey.orientation,
                         .upright = inSurvey.info.video->format,
                         .ignoreAlpha = inPlan.overrides.ignoreAlpha,
                         .invertAlpha = inPlan.overrides.invertAlpha,
                         .stages = inPlan.stages,
                         .output = inForm,
                         .scaleMethod = inFormat.scaleMethod};
    recipe.upright.pixelAspect = inPlan.overrides.pixelAspect.value_or(recipe.upright.pixelAspect);
    // The output frame goes last, after the plan's own stages, so that their result is scaled to
    // the size being made.
    recipe.stages.push_back({.frame = inFormat.frame, .scaleToFrame = true});
    return recipe;
}

// Pulldown spreads 4 film frames over 5 video frames, so a film frame lasts 5/4 as long: 30 frames
// a second become 24.
FrameRate FilmRateOf(FrameRate inVideoRate)
{
    return FrameRate::Create(av_rescale(inVideoRate.GetTicksPerFrame(), 5, 4));
}

} // namespace

VideoClip::VideoClip(const VideoPlan& inPlan, const Survey& inSurvey, const VideoFormat& inFormat,
                     const PictureForm& inForm, const std::stop_token& inStop)
    : mFootage(ReadPictures(inPlan.source, inSurvey, inStop)),
      mFilter(RecipeFor(inPlan, inSurvey, inFormat, inForm)), mSpan(inPlan.span)
{
    const VideoInfo& info = *inSurvey.info.video;
    // For a still mRate stays zero, which PictureAt takes to mean picture 0 for the whole span.
    if (info.IsStill())
        return;

    const FrameRate ownRate = inPlan.overrides.removePulldown ? FilmRateOf(info.frameRate) : info.frameRate;
    mRate = Overridden(ownRate, inPlan.overrides.frameRate);
    // The source's length is stretched from its own rate to the playing one before the span is
    // held against it: 10 seconds at 30 frames a second last 12 at 25.
    mSpan = FitToSource(mSpan, AtRate(info.duration, ownRate, mRate), mRate);
    mBlends = inPlan.frameBlending && mRate != inFormat.frameRate;
    if (!std::holds_alternative<BarsSource>(inPlan.source))
        MakeProgressive(inPlan.overrides, info.format, inFormat);
}

void VideoClip::MakeProgressive(const FootageOverrides& inOverrides, const FrameFormat& inFootage,
                                const VideoFormat& inOutput)
{
    const FieldType fields = inOverrides.fieldType.value_or(inFootage.fieldType);
    // Fields become pictures of their own where the output has room for them: 30 interlaced frames
    // a second give 60 pictures for a progressive output at 60, but 30 for one at 30.
    const bool showsEveryField =
        IsInterlaced(inOutput.frame.fieldType) || inOutput.frameRate.GetValue() > mRate.GetValue();

    if (inOverrides.removePulldown) {
        mFootage = RemovePulldown(std::move(mFootage), fields);
    } else if (IsInterlaced(fields) && showsEveryField) {
        mFootage = DeinterlaceFields(std::move(mFootage), fields);
        mPicturesInFrame = 2;
    } else if (IsInterlaced(fields)) {
        mFootage = DeinterlaceFrames(std::move(mFootage), fields);
    }
}

Frame VideoClip::PictureAt(TickTime inTime)
{
    if (inTime < mSpan.start || inTime >= mSpan.end || !mFilter.ShowsAnything())
        return nullptr;
    if (mRate.IsZero())
        return FinishedPicture(0);

    // With a negative sourceStart the time would begin below zero; the first picture is held until
    // it reaches zero.
    const TickTime time = std::max(inTime - mSpan.start + mSpan.sourceStart, TickTime());
    const FrameRate pictureRate = FrameRate::Create(mRate.GetTicksPerFrame() / mPicturesInFrame);
    const std::int64_t index = time.ToFrame64(pictureRate);
    const TickTime sincePicture = time - TickTime::FrameToTime(index, pictureRate);

    Frame picture = FinishedPicture(index);
    if (!mBlends || sincePicture == TickTime())
        return picture;
    // The weight is the share of the picture's time that has passed: 10 ms into a picture of 40 ms
    // gives 0.25.
    return Blend(*picture, *FinishedPicture(index + 1), sincePicture.ToSeconds() * pictureRate.GetValue());
}

/// Filters each of the footage's pictures once, however long it stays. Blending goes back by one.
Frame VideoClip::FinishedPicture(std::int64_t inIndex)
{
    if (!mRecent.contains(inIndex)) {
        const Frame source = mFootage->PictureAt(inIndex);
        const Finished* const latest = mRecent.empty() ? nullptr : &mRecent.rbegin()->second;
        // When the reader returns the very same frame for a new index, the earlier result serves
        // again without filtering. It is copied here, before the erasing below can remove its
        // entry.
        const Frame picture = latest && latest->source == source ? latest->picture : mFilter.Filter(*source);
        // Blending asks for 5 and then 6, and may want both again at the next time, so adding 6
        // drops only what lies below 5.
        mRecent.erase(mRecent.begin(), mRecent.lower_bound(inIndex - 1));
        mRecent[inIndex] = {source, picture};
    }
    return mRecent[inIndex].picture;
}

} // namespace Codec
