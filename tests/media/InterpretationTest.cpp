/*
 * Checks how footage is reinterpreted: overriding frame rate, pixel shape, fields and alpha, and
 * what that does to sound, undo and drop-frame counting. One path hands a FootageOverrideSettings
 * object to the creation of a sequence, after a round trip through XML. The other changes an
 * existing clip through OverrideRate. The results are read from the streams of the clip's media,
 * which GetDeprecatedMedia reaches.
 */
#include "Fixtures.h"
#include "MediaAccess.h"

#include "support/Host.h"
#include "support/RunningModule.h"

#include <host/foundation/ClassFactory.h>
#include <host/project/Backend.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

using namespace tzamediatypes;
using CV::MasterClipUtils::GetDeprecatedMedia;
using Interpretation = Testing::RunningModule;

// Overrides the rate alone and leaves the other settings off. The override flag stays true even
// for a zero rate, so zero is the way to ask for the media's own rate.
Result OverrideRate(const InterfaceRef<CV::IMasterClip>& inClip, FrameRate inRate,
                    bool inRemovePulldown = false)
{
    return SetInterpretFootageSettings(inClip, /*inOverrideFrameRate=*/true, inRate, false, {}, false, {},
                                       false, false, inRemovePulldown);
}

// Gives every overridden value something that differs from DVMovie, so an override that got lost
// shows up. IgnoreAlpha and RemovePulldown are not set here, and the stored form expects them as
// false.
InterfaceRef<FootageOverrideSettings> MakeOverrides()
{
    auto overrides = ZUL::RequireInstance<FootageOverrideSettings>(kFootageOverrideSettingsClassID);
    overrides->mOverrideFrameRate = overrides->mOverridePAR = overrides->mOverrideFieldType = true;
    overrides->mOverriddenFrameRate = kFrameRate_VideoNTSC_HD;
    overrides->mOverriddenPAR = {40, 33};
    overrides->mOverriddenFieldType = FieldType::kUpperFirst;
    overrides->mInvertAlpha = true;
    return overrides;
}

TEST_F(Interpretation, OverridesKeepTheirStoredFormAndShapeTheSequence)
{
    const auto writer = ZUL::RequireInstance<CV::IXMLFileWriter>(CV::kXMLFileWriterClassID);
    const auto reader = ZUL::RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID);
    const auto path = Testing::Wide(Testing::WorkPath("overrides.xml"));
    // The name given here becomes the element's name and is the key under which the object is read
    // back.
    writer->GetRootWriter().WriteObject("Overrides", MakeOverrides());
    ASSERT_EQ(writer->WriteToFile(path), kResultOK);
    // Documents of the application hold this form, so the keys, their order and their kinds stay.
    EXPECT_EQ(Testing::ReadFile(Testing::WorkPath("overrides.xml")), R"(<?xml version="1.0" encoding="UTF-8"?>
<CorvelData version="1">
	<Overrides kind="object" class="71087452-2a96-44eb-8467-c122ccea9a31" type="FootageOverrideSettings" version="1">
		<OverrideFrameRate kind="bool">true</OverrideFrameRate>
		<OverriddenFrameRate kind="int64">4237833600</OverriddenFrameRate>
		<OverridePAR kind="bool">true</OverridePAR>
		<OverriddenPAR kind="string">40,33</OverriddenPAR>
		<OverrideFieldType kind="bool">true</OverrideFieldType>
		<OverriddenFieldType kind="uint32">1</OverriddenFieldType>
		<IgnoreAlpha kind="bool">false</IgnoreAlpha>
		<InvertAlpha kind="bool">true</InvertAlpha>
		<RemovePulldown kind="bool">false</RemovePulldown>
	</Overrides>
</CorvelData>
)");
    ASSERT_EQ(reader->ReadFromFile(path), kResultOK);
    // From here on the test uses the object that was read, not the one written, so the
    // expectations on the sequence also cover reading.
    const auto overrides =
        ZUL::Require<FootageOverrideSettings>(reader->GetRootReader().ReadObject("Overrides"));
    // The root holds none of the keys, so this must change nothing.
    overrides->Read(1, reader->GetRootReader());

    InterfaceRef<CV::ISequence> sequence;
    InterfaceRef<CV::IMasterClip> clip;
    // This overload returns the clip as well, which is needed to reach the stream's alpha
    // settings.
    ASSERT_EQ(CreateSequenceFromMediaInfo(InfoOf({DVMovie()}), {}, sequence, clip, overrides, {}), kResultOK);

    EXPECT_EQ(sequence->GetVideoFrameRate(), kFrameRate_VideoNTSC_HD);
    // The picture keeps its 300 frames but runs at twice its rate, so the sound speeds up with it
    // from 48000 to 96000 samples per second.
    EXPECT_EQ(sequence->GetAudioFrameRate(), kFrameRate_Audio96000);
    EXPECT_EQ(sequence->GetEndTime(), TickTime::FrameToTime(300, kFrameRate_VideoNTSC_HD));
    EXPECT_EQ(sequence->GetPixelAspectRatio(), PixelAspectRatio(40, 33));
    EXPECT_EQ(sequence->GetFieldType(), FieldType::kUpperFirst);
    EXPECT_TRUE(GetVideoStream(GetDeprecatedMedia(clip))->GetInvertAlpha());
    EXPECT_FALSE(GetVideoStream(GetDeprecatedMedia(clip))->GetIgnoreAlpha());
}

TEST_F(Interpretation, TheSoundFollowsThePicturesNewSpeed)
{
    // The sample rate is the expected outcome, and the other fields describe the media and the two
    // calls made on it.
    struct Case
    {
        FrameRate ofMedia;
        FrameRate earlier; ///< overridden before; zero overrides nothing
        FrameRate requested;
        bool removePulldown;
        double sampleRate;
    };
    // Removing pulldown leaves four of every five frames. Played at the unchanged rate they run
    // 5/4 as fast, so the sound goes to 48000 * 5 / 4 = 60000. The speed is measured against the
    // media's own rate, so an earlier PAL override leaves no trace once NTSC is asked for again.
    // Media without a rate gives no ratio, and its sound stays at 48000.
    constexpr Case kCases[] = {
        {kFrameRate_VideoNTSC, kFrameRate_Zero, kFrameRate_VideoNTSC, true, 60000},
        {kFrameRate_VideoNTSC, kFrameRate_Zero, kFrameRate_VideoNTSC, false, 48000},
        {kFrameRate_VideoNTSC, kFrameRate_VideoPAL, kFrameRate_VideoNTSC, false, 48000},
        {kFrameRate_VideoNTSC, kFrameRate_Zero, kFrameRate_Zero, false, 48000},
        // Without a rate the picture returns to its own, and the sound must too.
        {kFrameRate_VideoNTSC, kFrameRate_VideoPAL, kFrameRate_Zero, false, 48000},
        {kFrameRate_Zero, kFrameRate_Zero, kFrameRate_VideoPAL, false, 48000},
    };
    for (const Case& test : kCases) {
        MediaDescription media = DVMovie();
        media.video->format.frameRate = test.ofMedia;
        const auto clip = ClipOf({media});

        // Both calls act on the same clip, since the second must undo the effect that the first
        // had on the sound.
        ASSERT_EQ(OverrideRate(clip, test.earlier), kResultOK);
        EXPECT_EQ(OverrideRate(clip, test.requested, test.removePulldown), kResultOK);
        EXPECT_EQ(GetAudioStream(GetDeprecatedMedia(clip))->GetSampleRate().GetValue(), test.sampleRate);
        // A zero request must show the rate of the media again, not the one overridden before.
        EXPECT_EQ(GetVideoStream(GetDeprecatedMedia(clip))->GetFrameRate(),
                  test.requested.IsZero() ? test.ofMedia : test.requested);
    }
}

TEST_F(Interpretation, EveryMediaChangesInOneNamedUndoStep)
{
    const auto clip = ClipOf({DVMovie(), DVMovie()});
    // Taken before the change and asked again after it and after the undo, so the stream has to be
    // altered in place. The second media is watched because a change to the first alone would
    // otherwise go unnoticed.
    const auto second = GetVideoStream(GetDeprecatedMedia(clip, 1));
    const auto history = ZUL::Require<CV::IActionExecutor>(clip);

    OverrideRate(clip, kFrameRate_VideoPAL);
    EXPECT_EQ(second->GetFrameRate(), kFrameRate_VideoPAL);
    EXPECT_EQ(history->GetUndoProperties()->GetValue<std::u16string>("KOV.Ortiva.Description"),
              u"Interpret Footage");

    history->Undo();
    EXPECT_EQ(second->GetFrameRate(), kFrameRate_VideoNTSC);
    // Nothing is left to undo, so both media were changed in a single step.
    EXPECT_FALSE(history->Undo());
}

TEST_F(Interpretation, AClipWithoutVideoCannotBeInterpretedAndCountsInDropFrame)
{
    MediaDescription sound = DVMovie();
    sound.video.reset();

    // There is no video stream to apply the rate to, and the call throws instead of returning an
    // error code.
    EXPECT_THROW(OverrideRate(ClipOf({sound}), kFrameRate_VideoPAL), ZUL::NullInterfaceException);
    EXPECT_TRUE(IsDropFrame(ClipOf({sound})));
}

TEST_F(Interpretation, MediaWithoutTimecodeIsDropFrameByItsRateUnlessItsClipSaysOtherwise)
{
    // A still with a zero rate and synthetic bars each have a preference key of their own, so both
    // are tried.
    MediaDescription still = DVMovie();
    still.video->kind = CV::Deprecated::VideoKind::kStillImage;
    still.video->format.frameRate = kFrameRate_Zero;
    InterfaceRef<CV::IMasterClip> bars;
    ASSERT_EQ(CreateMasterClipFromFilePath(u"Synthetic:Bars:1", bars), kResultOK);

    for (const auto& [clip, key] : {std::pair(ClipOf({still}), CV::kPrefsStillImagesDefaultIsDropFrame),
                                    std::pair(bars, CV::kPrefsSyntheticMediaDefaultIsDropFrame)}) {
        // Without a property on the clip the answer is drop-frame. This has to be asked before the
        // property is set below.
        EXPECT_TRUE(IsDropFrame(clip)) << key;
        // The property belongs to the first video clip inside the master clip, not to the master
        // clip itself.
        const auto properties = ZUL::Require<CV::IPropertyMap>(clip->GetClip(CV::kMediaType_Video, 0));
        properties->SetValue(key, false);
        properties->EndChange();
        EXPECT_FALSE(IsDropFrame(clip)) << key;
    }
}

} // namespace
} // namespace Ortiva
