/*
 * Checks the texts shown to users: the summary of a sequence and the messages for export and
 * import results. Summary and ExportText turn the output parameters of the calls under test into
 * return values, so that each expectation is a single comparison. The sequences come from the
 * shared DV fixture, changed where a test needs other media.
 */
#include "Fixtures.h"

#include "support/Host.h"
#include "support/RunningModule.h"

#include <ortiva/Descriptions.h>

#include <host/media/PluginSupport.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using Descriptions = Testing::RunningModule;

// Joins the video and audio halves with a bar, so one string shows which half carries the
// duration.
std::u16string Summary(const InterfaceRef<CV::ISequence>& inSequence, bool inCompact = false)
{
    std::u16string video;
    std::u16string audio;
    GetSequenceSummary(inSequence, TimeDisplay::k2997Drop, video, audio, inCompact);
    return video + u" | " + audio;
}

std::u16string ExportText(Result inResult)
{
    // Starts with a leftover text, so a result without a message must actively clear it, as the
    // warning case expects.
    std::u16string text = u"stale";
    ExportResultToErrorString(inResult, text);
    return text;
}

TEST_F(Descriptions, OnlyTheFullSummaryHasTheRateAndTheDuration)
{
    const auto sequence = SequenceOf(DVMovie());

    // The 300 frames read as exactly ten seconds because drop-frame counting skips no numbers
    // within the first minute. The ratio 0.9091 is 10/11.
    EXPECT_EQ(Summary(sequence), u"720x480 (0.9091), 29.97 fps, Lower, 00;00;10;00 | 48000 Hz, Stereo");
    EXPECT_EQ(Summary(sequence, /*inCompact=*/true), u"720x480 (0.9091), Lower | 48000 Hz, Stereo");
}

TEST_F(Descriptions, ASoundsSummaryNamesTheChannelsOfTheMediaNotOfItsSequence)
{
    MediaDescription sound = DVMovie();
    sound.video.reset();
    sound.audio->format.channelType = AudioChannelType::k16Channel;
    const auto sequence = SequenceOf(sound);

    // The sequence is 5.1 although its media has 16 channels, so a summary built from the sequence
    // would name the wrong layout. Without video, the duration moves to the audio half.
    EXPECT_EQ(sequence->GetAudioChannelType(), AudioChannelType::k51);
    EXPECT_EQ(Summary(sequence), u"No Video | 48000 Hz, 16 Channel, 00;00;10;00");
}

TEST_F(Descriptions, ASequenceWithoutTracksHasBothKindsAndOneWithEmptyTracksNeither)
{
    const auto sequence = CreateProxySequenceForMasterClip(ClipOf({DVMovie()}), FieldType::kUnspecified);
    EXPECT_TRUE(SequenceHasVideo(sequence) && SequenceHasAudio(sequence));

    // A single empty video track is enough to turn both answers: once there are tracks, their
    // content counts.
    const auto track = CV::TrackFactory::CreateVideoClipTrack(sequence->GetVideoFrameRate());
    CV::ExecuteAsOneStep(sequence,
                         {ZUL::Require<CV::ISequenceEditor>(sequence)->CreateAddTrackAction(track)});

    EXPECT_EQ(Summary(sequence), u"No Video | No Audio");
    EXPECT_EQ(Summary(nullptr), u"No Video | No Audio");
}

TEST_F(Descriptions, AnExportResultHasItsTextWithWindowsLineEndsAndIsTraced)
{
    const Testing::TraceCapture trace;
    RQ::SDKErrors::SetSDKErrorString(u"own\ntext");

    // Known results get the heading and their description, and others the heading with a generic
    // text. The SDK error passes its own string through unchanged, with its bare line feed and no
    // heading.
    EXPECT_EQ(ExportText(RQ::kExporterDiskFull), u"Error compiling movie.\r\n\r\nDisk Full.");
    EXPECT_EQ(ExportText(kResultCancelled), u"Error compiling movie.\r\n\r\n Unknown error.");
    EXPECT_EQ(ExportText(RQ::kExporterSDKError), u"own\ntext");
    EXPECT_EQ(ExportText(RQ::kExporterSDKWarning), u"");
    EXPECT_THAT(trace.Text(), testing::HasSubstr("Error Code: 0xA0070213, Error String: own\ntext\n"));
}

TEST_F(Descriptions, EveryImportResultHasAText)
{
    EXPECT_EQ(GetImporterErrorStringForResult(RQ::kImporterNotFound), u"The file format is not supported.");
    // The import text for a file that did not open is compared with the export text, so the two
    // must change together.
    EXPECT_EQ(GetImporterErrorStringForResult(RQ::kImporterFileOpenFailed),
              ExportText(kResultFileOpenFailed));
    EXPECT_EQ(GetImporterErrorStringForResult(kResultMasterClipNotCreated),
              u"Could not read from source. Please check the settings and try again.");
}

} // namespace
} // namespace Ortiva
