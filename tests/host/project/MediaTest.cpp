/*
 * Tests what a master clip's media reports about its rates, durations and picture format while
 * overrides are switched on and off, and which clips a master clip offers. The fixture takes one
 * movie with ten seconds of video and of audio and reaches its two streams through the media.
 * Overrides are actions run on the master clip. The number of frames or samples is fixed, so each
 * expected duration is that number divided by the rate in force.
 */
#include "ModelTest.h"

namespace CV::Deprecated {
namespace {

class Media : public ModelTest
{
protected:
    const InterfaceRef<IMasterClip> mClip = MasterClipOf({DescribeMovie(10, 10)});
    const InterfaceRef<IMedia> mMedia = MasterClipUtils::GetDeprecatedMedia(mClip);
    const InterfaceRef<IVideoStream> mVideo = Require<IVideoStream>(mMedia->GetStream(kMediaType_Video));
    const InterfaceRef<IVideoStreamTiming> mTiming = Require<IVideoStreamTiming>(mVideo);
    const InterfaceRef<IAudioStream> mAudio = Require<IAudioStream>(mMedia->GetStream(kMediaType_Audio));
};

TEST_F(Media, AnOverriddenRatePlaysTheSameFramesAndSamples)
{
    // Ten seconds at 25 frames per second are 250 frames, which last 5 s at 50. The 480000 samples
    // at 48000 last 2.5 s at 192000.
    ExecuteAsOneStep(mClip, {mTiming->CreateSetFrameRateOverrideAction(true, kFrameRate_VideoPAL_HD),
                             mAudio->CreateSetSampleRateOverrideAction(true, kFrameRate_Audio192000)});

    EXPECT_EQ(mVideo->GetFrameRate(), kFrameRate_VideoPAL_HD);
    EXPECT_EQ(mVideo->GetDuration(), Seconds(5));
    EXPECT_EQ(mAudio->GetDuration(), Seconds(2.5));
    // The media lasts as long as its longer stream, while its description keeps the original rate.
    EXPECT_EQ(mMedia->GetDuration(), Seconds(5));
    EXPECT_EQ(mMedia->GetDescription().video->format.frameRate, kFrameRate_VideoPAL);
}

TEST_F(Media, RemovingPulldownDropsOneFrameInFiveBeforeAnyRateOverride)
{
    ExecuteAsOneStep(mClip, {mVideo->CreateSetRemovePulldownAction(true)});
    // Four of five frames remain, so 25 per second become 20 and the 250 frames become 200. The
    // duration stays at 10 s.
    EXPECT_EQ(mTiming->GetFrameRate(), FrameRate::FromRatio(20));
    EXPECT_EQ(mVideo->GetDuration(), Seconds(10));

    ExecuteAsOneStep(mClip, {mTiming->CreateSetFrameRateOverrideAction(true, kFrameRate_VideoPAL)});
    // The override applies to the 200 remaining frames: 200 / 25 = 8 s. Applied before the removal
    // it would give 10 s.
    EXPECT_EQ(mVideo->GetDuration(), Seconds(8));
}

TEST_F(Media, AnOverrideHoldsOnlyWhileItIsSwitchedOnAndNeverForARateOfZero)
{
    ExecuteAsOneStep(mClip, {mVideo->CreateSetPixelAspectRatioOverrideAction(true, {4, 3}),
                             mVideo->CreateSetFieldTypeOverrideAction(true, FieldType::kUpperFirst),
                             mVideo->CreateSetIgnoreAlphaAction(true)});
    EXPECT_EQ(mVideo->GetPixelAspectRatio(), PixelAspectRatio(4, 3));
    EXPECT_EQ(mVideo->GetFieldType(), FieldType::kUpperFirst);
    EXPECT_TRUE(mVideo->GetIgnoreAlpha());
    EXPECT_FALSE(mVideo->GetInvertAlpha());

    // With the flag off, the value that is passed along is ignored and the media's own one
    // returns. A rate of zero counts as no override even with the flag on.
    ExecuteAsOneStep(mClip, {mVideo->CreateSetPixelAspectRatioOverrideAction(false, {4, 3}),
                             mVideo->CreateSetFieldTypeOverrideAction(false, FieldType::kUpperFirst),
                             mTiming->CreateSetFrameRateOverrideAction(true, kFrameRate_Zero),
                             mAudio->CreateSetSampleRateOverrideAction(false, kFrameRate_Audio96000)});
    EXPECT_EQ(mVideo->GetPixelAspectRatio(), kPixelAspectRatio_Square);
    EXPECT_EQ(mVideo->GetFieldType(), FieldType::kProgressive);
    EXPECT_EQ(mVideo->GetFrameRate(), kFrameRate_VideoPAL);
    EXPECT_EQ(mAudio->GetSampleRate(), kFrameRate_Audio48000);
}

TEST_F(Media, AStillLastsAWhileWithoutAnyRate)
{
    const auto still = MasterClipUtils::GetDeprecatedMedia(
        MasterClipOf({{.video = VideoDescription{.kind = VideoKind::kStillImage}}}));
    // A still has no number of frames to divide by a rate, so it gets a fixed duration. The
    // description names no path, hence no file source.
    EXPECT_EQ(still->GetDuration(), Seconds(5));
    EXPECT_FALSE(still->GetStream(kMediaType_Audio));
    EXPECT_FALSE(still->HasFileSource());
}

TEST_F(Media, AnIndexThatTheMediaInfoLacksIsRefused)
{
    InterfaceRef<IMedia> media;
    // The media info describes one movie, so 0 is its only index. On failure the output reference
    // stays empty.
    EXPECT_EQ(MediaFactory::CreateFileMedia(mMedia->GetMediaInfo(), 1, media), kResultInvalidArgument);
    EXPECT_FALSE(media);
}

TEST_F(Media, AMasterClipHasOneClipForEachStreamOfItsMediaOrItsSequence)
{
    // The first movie has no audio, so there are two video clips but only one audio clip.
    const auto clip = MasterClipOf({DescribeMovie(1, 0), DescribeMovie(1, 1)});
    EXPECT_EQ(clip->GetName(), u"Movie");
    EXPECT_EQ(clip->GetClipCount(kMediaType_Video), 2U);
    // Clips are counted for each type separately: audio clip 0 belongs to media 1.
    EXPECT_TRUE(clip->GetClip(kMediaType_Audio, 0)->GetSource()->GetMedia() ==
                MasterClipUtils::GetDeprecatedMedia(clip, 1));
    EXPECT_FALSE(clip->GetClip(kMediaType_Audio, 1));
    EXPECT_FALSE(MasterClipUtils::GetDeprecatedMedia(clip, 2));
    EXPECT_FALSE(MasterClipUtils::GetSequence(clip));

    const auto silent = EmptySequence();
    // Only the video is inserted, so the master clip made from this sequence has no audio either.
    // It has a sequence and no media, the reverse of a movie's master clip.
    Insert(Select(clip, {.audio = false}), silent);
    const auto nested = Nest(silent);
    EXPECT_TRUE(nested->HasMediaType(kMediaType_Video));
    EXPECT_FALSE(nested->HasMediaType(kMediaType_Audio));
    EXPECT_TRUE(MasterClipUtils::GetSequence(nested) == silent);
    EXPECT_FALSE(MasterClipUtils::GetDeprecatedMedia(nested));
}

} // namespace
} // namespace CV::Deprecated
