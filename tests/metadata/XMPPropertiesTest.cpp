/*
 * Turns descriptions of a movie or sound file into XMP properties and checks the outcome as
 * outlines. Most tests go through Propagate, which fills a packet from a description, and several
 * feed it a packet that already has properties, to see which are replaced, removed or kept. The
 * rest cover the conversions between codes and their text, and the template folder.
 */
#include "XMPFixtures.h"

#include <ortiva/XMPProperties.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using namespace tzamediatypes;
using testing::MatchesRegex;

// The packet is taken by value and handed back, so a test can reuse one filled packet for several
// calls without them affecting each other.
BinaryData Propagate(const InternalXMPProperties& inProperties, BinaryData inPacket = {},
                     bool inTechnical = true)
{
    PropagateInternalPropertiesToXMP(inPacket, inTechnical, inProperties);
    return inPacket;
}

// The sample rate has a fraction to show that it is cut off, not rounded: 44100.7 is written as
// 44100. The start of 1.001 s is 30 frames at 29.97, hence 00;00;01;00.
const InternalXMPProperties kMovie{.width = 1920,
                                   .height = 1080,
                                   .videoFrameRate = kFrameRate_VideoNTSC,
                                   .pixelAspectRatio = {1, 1},
                                   .fieldOrder = FieldType::kLowerFirst,
                                   .sampleRate = 44100.7,
                                   .sampleType = AudioSampleType::k24BitInt,
                                   .channelType = AudioChannelType::k51,
                                   .formatName = u"Movie",
                                   .hasVideo = true,
                                   .hasAudio = true,
                                   .startTime = TickTime::SecondsToTime(1.001)};

TEST(TechnicalProperties, DescribeTheStreamsAndReplaceStaleOnes)
{
    const BinaryData packet = Propagate(kMovie);
    EXPECT_EQ(Outline(ParsePacket(packet)),
              "videoFrameRate=29.97003 videoFieldOrder=Lower videoPixelAspectRatio=1/1 "
              "audioSampleRate=44100 audioSampleType=24Int audioChannelType=5.1 format=Movie "
              "videoFrameSize={w=1920 h=1080 unit=pixel} "
              "startTimecode={timeFormat=2997DropTimecode timeValue=00;00;01;00}");

    // A description without streams removes the stream properties left from the movie, while the
    // format becomes empty and the timecode zero.
    EXPECT_EQ(Outline(ParsePacket(Propagate({}, packet))),
              "format= startTimecode={timeFormat=2997DropTimecode timeValue=00;00;00;00}");
    // Without the technical part, the stream properties already in the packet are removed as well,
    // not just left unwritten.
    EXPECT_EQ(Outline(ParsePacket(Propagate(kMovie, packet, /*inTechnical=*/false))),
              "format=Movie startTimecode={timeFormat=2997DropTimecode timeValue=00;00;01;00}");
    // A ratio with a zero denominator is written as square pixels.
    EXPECT_EQ(Outline(Propagate({.pixelAspectRatio = {4, 0}, .hasVideo = true}, packet),
                      xmpDM::kVideoPixelAspectRatio),
              "1/1");
}

TEST(TechnicalProperties, TheTimecodeFollowsTheVideoRateWhereThatIsStandard)
{
    // Each start is 2 s, and a started frame is not rounded up: at 59.94 that is 119.88 frames, so
    // frame 119, or 1 s and 59 frames; at 29.97 it is 59.94, so 1 s and 29 frames. Without video,
    // the video rate of 24 is still followed at a sample rate of 44100, but not at 11025.
    const std::pair<InternalXMPProperties, const char*> cases[] = {
        {{.videoFrameRate = kFrameRate_VideoPAL, .hasVideo = true}, "25Timecode timeValue=00:00:02:00"},
        {{.videoFrameRate = kFrameRate_VideoNTSC_HD, .dropFrame = false, .hasVideo = true},
         "5994NonDropTimecode timeValue=00:00:01:59"},
        {{.videoFrameRate = FrameRate(12.5), .hasVideo = true}, "Frames timeValue=25"},
        {{.videoFrameRate = kFrameRate_Film24, .sampleRate = 44100}, "24Timecode timeValue=00:00:02:00"},
        {{.videoFrameRate = kFrameRate_Film24, .sampleRate = 11025},
         "2997DropTimecode timeValue=00;00;01;29"},
        {{.videoFrameRate = FrameRate(12.5), .sampleRate = 48000}, "2997DropTimecode timeValue=00;00;01;29"},
    };
    for (auto [properties, timecode] : cases) {
        properties.startTime = TickTime::SecondsToTime(2);
        EXPECT_EQ(Outline(Propagate(properties), xmpDM::kStartTimecode),
                  "{timeFormat=" + std::string(timecode) + "}");
    }
}

TEST(TechnicalProperties, AWaveFileGetsItsOriginAndNoReferenceWithoutASampleRate)
{
    const auto wave = [](double inSampleRate, TickTime inStart) {
        return Propagate(
            {.sampleRate = inSampleRate, .formatName = u"Windows Waveform", .startTime = inStart},
            Packet("<bext:timeReference>77</bext:timeReference>"));
    };
    // 3/96000 s is 1.5 samples at 48000, which rounds up to 2; 3/48000 s is exactly 3.
    EXPECT_EQ(Outline(wave(48000, RatioTimeToTime(3, 96000)), bext::kTimeReference), "2");
    EXPECT_EQ(Outline(wave(48000, RatioTimeToTime(3, 48000)), bext::kTimeReference), "3");
    // With no sample rate a reference cannot be worked out, so the old 77 is removed while the
    // origin is still written.
    EXPECT_THAT(
        Outline(ParsePacket(wave(0, kTime_Zero))),
        MatchesRegex("format=Windows Waveform originator=Vantrel Systems Inc "
                     "originationDate=[0-9]{4}-[0-9]{2}-[0-9]{2} originationTime=[0-9:]{8} startTimecode.*"));
}

TEST(TechnicalProperties, AWaveSourcesTimeReferenceDoesNotGoStaleInAMovie)
{
    const BinaryData packet = Propagate({.sampleRate = 48000, .startTime = TickTime::SecondsToTime(2)},
                                        Packet("<bext:timeReference>77</bext:timeReference>"));
    // The format is not that of a wave file, yet a reference found in the packet is brought up to
    // date: 2 s * 48000 = 96000. No originator is added.
    EXPECT_EQ(Outline(packet, bext::kTimeReference), "96000");
    EXPECT_EQ(Outline(packet, bext::kOriginator), "none");
}

// Values outside the known ones get a fallback instead of an error. Format names are matched with
// case, so "25timecode" is unknown, and the codes 100 to 110 must each survive the way to text and
// back.
TEST(XMPConversions, HaveAnAnswerForEveryValue)
{
    EXPECT_EQ(ConvertFieldOrderToString(FieldType::kUnknown), u"Progressive");
    EXPECT_EQ(ConvertSampleSizeToString(AudioSampleType{0}), u"Other");
    EXPECT_EQ(ConvertChannelToString(AudioChannelType{4}), u"Other");
    EXPECT_EQ(GetDisplayModeForTimecodeFormat(u"25timecode"), TimeDisplay::kUnknown);
    EXPECT_EQ(GetTimecodeFormatForDisplayMode(TimeDisplay{111}), u"");
    for (int code = 100; code <= 110; ++code)
        EXPECT_EQ(GetDisplayModeForTimecodeFormat(GetTimecodeFormatForDisplayMode(TimeDisplay{code})),
                  TimeDisplay{code});
}

TEST(TemplateFolder, IsMadeOnDemand)
{
    const auto folder = GetTemplateFolderDir(/*inExportTemplates=*/true);
    // The folder has to exist as soon as it has been asked for, so callers need not create it.
    EXPECT_TRUE(folder.Exists());
    EXPECT_TRUE(folder.FullPath().ends_with(u"/Vantrel/Common/KOV/5.0/Export Templates"));
    EXPECT_TRUE(
        GetTemplateFolderDir(/*inExportTemplates=*/false).FullPath().ends_with(u"/Preservation Rules"));
}

} // namespace
} // namespace Ortiva
