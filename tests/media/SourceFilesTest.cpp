/*
 * Generates small media files from test patterns and tones, opens them through the importer and
 * checks what it reports. Open() leads from a path to media info and on to a sequence, Summary()
 * turns that sequence into one line of text, and ExpectAgreesWithProbe() holds the same sequence
 * against values probed from the file itself. Further tests cover stills, synthetic names,
 * drop-frame timecode and XMP, including the error codes for names that cannot be opened.
 */
#include "support/Host.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/Descriptions.h>
#include <ortiva/MediaHelpers.h>

#include <host/foundation/Strings.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using CV::Deprecated::IMediaInfo;
using SourceFiles = RunningModule;

std::string Summary(const InterfaceRef<CV::ISequence>& inSequence)
{
    std::u16string video;
    std::u16string audio;
    GetSequenceSummary(inSequence, TimeDisplay::kMilliseconds, video, audio, /*inCompact=*/false);
    return tzacore::utility::UTF16to8(video + u" | " + audio);
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the test goes on
// with whatever the sequence then holds, so look at the first reported error.
InterfaceRef<CV::ISequence> Open(const std::u16string& inPath)
{
    BinaryData xmp;
    Zorrin::MediaProperties properties;
    InterfaceRef<IMediaInfo> info;
    InterfaceRef<CV::ISequence> sequence;
    EXPECT_EQ(CreateMediaInfoFromPath(inPath, xmp, properties, info), kResultOK);
    EXPECT_EQ(CreateSequenceFromMediaInfo(info, xmp, sequence), kResultOK);
    return sequence;
}

void ExpectAgreesWithProbe(const InterfaceRef<CV::ISequence>& inSequence, const std::filesystem::path& inFile)
{
    StreamEntries video = ProbeStream(inFile, "v:0");
    StreamEntries audio = ProbeStream(inFile, "a:0");
    // A disagreement about which streams exist ends this helper here, because the comparisons
    // below look up entries by key and convert them to numbers.
    ASSERT_EQ(SequenceHasVideo(inSequence), !video.empty());
    ASSERT_EQ(SequenceHasAudio(inSequence), !audio.empty());
    if (!video.empty()) {
        EXPECT_EQ(inSequence->GetVideoFrameRect().Width(), std::stoi(video["width"]));
        EXPECT_EQ(inSequence->GetVideoFrameRect().Height(), std::stoi(video["height"]));
        // The end time is turned into a frame count at the sequence's own rate, so film.mkv has to
        // give exactly 24.
        EXPECT_EQ(inSequence->GetEndTime().ToFrame64(inSequence->GetVideoFrameRate()),
                  std::stoi(video["nb_read_frames"]));
    }
    if (!audio.empty()) {
        EXPECT_EQ(inSequence->GetAudioFrameRate().GetValue(), std::stod(audio["sample_rate"]));
    }
}

TEST_F(SourceFiles, TheirSequencesAndSummariesAgreeWithAnotherReader)
{
    struct Case
    {
        std::string name;
        std::string options;
        std::string summary;
    };
    // The last field of a time is milliseconds: 3 frames at 30000/1001 last 3 * 1001 / 30000 =
    // 0.1001 s, hence 100, and 24 frames at 24000/1001 last 1.001 s. The pixel aspect 40/33 is
    // shown as 1.2121. A duration stands in the audio half only if there is no video.
    const Case cases[] = {
        {"ntsc.mov",
         "-f lavfi -i testsrc=s=720x480:r=30000/1001 -frames:v 3 -vf setsar=40/33,setfield=bff -flags "
         "+ildct+ilme "
         "-pix_fmt yuv420p",
         "720x480 (1.2121), 29.97 fps, Lower, 00:00:00:100 | No Audio"},
        {"pål clip 1.mp4", "-f lavfi -i testsrc=s=720x576:r=25:d=0.2 -f lavfi -i sine=r=48000:d=0.2 -ac 2",
         "720x576 (1.0), 25.0 fps, Progressive, 00:00:00:200 | 48000 Hz, Stereo"},
        {"film.mkv", "-f lavfi -i testsrc=s=64x36:r=24000/1001 -frames:v 24",
         "64x36 (1.0), 23.976 fps, Progressive, 00:00:01:001 | No Audio"},
        {"mono.wav", "-f lavfi -i sine=r=22050:d=0.5", "No Video | 22050 Hz, Mono, 00:00:00:500"},
        {"surround.wav", "-f lavfi -i sine=r=48000:d=0.25 -ac 6", "No Video | 48000 Hz, 5.1, 00:00:00:250"},
    };
    for (const auto& [name, options, summary] : cases) {
        SCOPED_TRACE(name);
        const auto file = MakeMedia(name, options);
        const auto sequence = Open(Wide(file));
        EXPECT_EQ(Summary(sequence), summary);
        ExpectAgreesWithProbe(sequence, file);
    }
}

TEST_F(SourceFiles, AStillPlaysAtThePreferredRateAndNumberedStillsAsAMovie)
{
    MakeMedia("shot_%03d.png", "-f lavfi -i testsrc=s=33x17 -frames:v 30");
    const std::u16string first = Wide(WorkPath("shot_001.png"));
    // A single still gets a length of its own: 150 frames at 30000/1001 are 5.005 s. The 29 other
    // numbered files beside it must not change that.
    EXPECT_EQ(Summary(Open(first)), "33x17 (1.0), 29.97 fps, Progressive, 00:00:05:005 | No Audio");

    BinaryData xmp;
    Zorrin::MediaProperties properties;
    InterfaceRef<IMediaInfo> info;
    InterfaceRef<CV::ISequence> sequence;
    // Here the same first file stands for the whole numbered run, so the 30 stills become 30
    // frames, or 1.001 s.
    ASSERT_EQ(CreateMediaInfoFromFileSequence(SV::StillSequence::Find(first), xmp, properties, info),
              kResultOK);
    ASSERT_EQ(CreateSequenceFromMediaInfo(info, xmp, sequence), kResultOK);
    EXPECT_EQ(Summary(sequence), "33x17 (1.0), 29.97 fps, Progressive, 00:00:01:001 | No Audio");
}

TEST_F(SourceFiles, ASyntheticNameNeedsItsExactPrefixButMayRepeatItsColons)
{
    EXPECT_EQ(Summary(Open(u"Synthetic::Bars::2")), Summary(Open(u"Synthetic:Bars:2")));
    EXPECT_THAT(Summary(Open(u"Synthetic:Bars:2")), testing::StartsWith("720x480 (0.9091), 29.97 fps"));

    InterfaceRef<CV::IMasterClip> clip;
    // With a lower-case prefix the name fails like a file that cannot be opened, whereas the exact
    // prefix with nothing after it finds no importer. Neither failure may leave a clip behind.
    EXPECT_EQ(CreateMasterClipFromFilePath(u"synthetic:Bars:2", clip), RQ::kImporterFileOpenFailed);
    EXPECT_EQ(CreateMasterClipFromFilePath(u"Synthetic:", clip), RQ::kImporterNotFound);
    EXPECT_FALSE(clip);
}

TEST_F(SourceFiles, AMoviesOwnTimecodeDecidesAboutDropFrameAtTheRatesThatHaveIt)
{
    // The semicolon before the frame field asks for drop frame. It counts at 30000/1001 and
    // 60000/1001 but is ignored at 25 and at exactly 30.
    const struct
    {
        const char* name;
        const char* rate;
        // Holds the complete option, because the .mov rows pass -timecode while the .mkv rows set
        // a metadata tag.
        const char* timecode;
        bool isDropFrame;
    } cases[] = {
        {"drop.mov", "30000/1001", "-timecode 01:00:00;00", true},
        {"whole.mov", "30000/1001", "-timecode 01:00:00:00", false},
        {"drop 59.94.mkv", "60000/1001", "-metadata timecode=01:00:00;00", true},
        // A container takes any label, but there is no drop frame at other rates.
        {"drop 25.mkv", "25", "-metadata timecode=00:10:00;00", false},
        {"dotted 25.mkv", "25", "-metadata timecode=00:10:00.00", false},
        {"drop 30.mkv", "30", "-metadata timecode=00:10:00;00", false},
    };
    for (const auto& each : cases) {
        const auto file =
            MakeFourColours(each.name, {.rate = each.rate, .seconds = 0.2, .options = each.timecode});
        InterfaceRef<CV::IMasterClip> clip;
        ASSERT_EQ(CreateMasterClipFromFilePath(Wide(file), clip), kResultOK) << each.name;
        EXPECT_EQ(IsDropFrame(clip), each.isDropFrame) << each.name;
    }
}

TEST_F(SourceFiles, TheImporterHandsOutTheirXMP)
{
    const auto file = MakeFourColours("titled.mp4");
    OutputOf({"exiftool", "-overwrite_original", "-XMP-dc:Title=Harbour", file});
    BinaryData packet;

    EXPECT_EQ(ReadXMPDataFromFilePath(Wide(file), packet), kResultOK);
    // The failed read gets the packet that is already filled, and the check below then shows that
    // the earlier XMP is still in it.
    EXPECT_EQ(ReadXMPDataFromFilePath(Wide(WorkPath("missing.mp4")), packet), RQ::kImporterFileOpenFailed);

    EXPECT_THAT(std::string(packet.GetBytes()), testing::HasSubstr("Harbour"));
}

} // namespace
} // namespace Ortiva
