/*
 * Encodes real media with the running module and decodes the results to see what was written. The
 * sources carry their frame number in the picture, so a decoded frame tells which source frame it
 * came from. Each test opens a source, wraps an encoder in a Job, runs it over a range in seconds
 * and then probes the files, the reported results or the XMP packet. Several tests run the same
 * job repeatedly, because one run must not spoil the next.
 */
#include "support/Encoding.h"
#include "support/FullDisk.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/XMPMarkers.h>
#include <ortiva/XMPPackets.h>

#include <host/media/ParamIDs.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Ortiva {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

std::vector<int> Counting(int inFirst, int inCount)
{
    std::vector<int> numbers(inCount);
    std::iota(numbers.begin(), numbers.end(), inFirst);
    return numbers;
}

// Packs each cue point into its name, an @ and one character for the time in tenths of a second:
// 0.6 s gives 6. The character is a digit only below one second. Rounding hides small differences,
// so exact times need a check of their own.
std::u16string CuePointsOf(const BinaryData& inPacket)
{
    std::u16string text;
    for (const CuePoint& cue : GetCuePoints(inPacket))
        text += cue.name + u'@' + char16_t(u'0' + std::lround(cue.time.ToSeconds() * 10));
    return text;
}

BinaryData PacketOf(const fs::path& inFile)
{
    BinaryData packet;
    ReadXMPData(Wide(inFile), packet);
    return packet;
}

class Encodes : public RunningModule
{
protected:
    /// 50 numbered frames with a tone.
    const fs::path sourceFile = MakeNumbered("source.mp4", {.seconds = 2});
    // Must stay declared after sourceFile, since members are initialised in order of declaration
    // and this one opens that file.
    const InterfaceRef<CV::ISequence> source = OpenSource(sourceFile);
};

// At 25 frames a second the range from 0.6 s to 1.4 s starts at frame 15 and holds 20 frames, 15
// to 34, because the end is exclusive. That is also 0.8 s of sound, and the peak shows that the
// sound is the tone and not silence.
TEST_F(Encodes, EachMovieModuleWritesExactlyTheRangeWithItsSound)
{
    const std::pair<std::uint32_t, const char*> modules[] = {
        {RQ::kFileTypeH264, "out.mp4"}, {RQ::kFileTypeF4V, "out.f4v"}, {RQ::kFileTypeQuickTime, "out.mov"}};
    for (const auto& [fileType, name] : modules) {
        SCOPED_TRACE(name);
        Job job(MakeEncoder(source, fileType));
        ASSERT_EQ(job.Run(WorkPath(name), 0.6, 1.4), kResultOK);

        EXPECT_EQ(Ask(job.encoder, &IEncoder::GetOutputFiles), std::vector{Wide(WorkPath(name))});
        EXPECT_EQ(DecodeFrameNumbers(WorkPath(name)), Counting(15, 20));
        EXPECT_EQ(ProbeStream(WorkPath(name), "a:0").at("duration"), "0.800000");
        EXPECT_EQ(ProbeStream(WorkPath(name), "v:0").at("start_time"), "0.000000");
        EXPECT_GT(std::ranges::max(DecodeSamples(WorkPath(name))), 10'000);
        EXPECT_EQ(job.All<ZUL::UpdateOperationProgressMessage>().back().progress, 1.0F);
    }
}

/// The source's frames show their numbers, and its sound is silent until a beep at 2.7 s. The first frame
/// tells the source instant where the output's picture starts, and the beep where its sound does.
TEST_F(Encodes, SoundStartsWithThePictureWhereverTheInPointFalls)
{
    constexpr double kBeep = 2.7;
    const struct
    {
        const char* sourceRate;
        double in;
        int outputRate; ///< frames a second, or 0 for the source's
    } cases[] = {{"30000/1001", 2, 0},    {"24000/1001", 2, 0},  {"25", 1.99, 0}, {"15", 2.05, 0},
                 {"15000/1001", 2.05, 0}, {"30000/1001", 2, 25}, {"25", 2.01, 30}};

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& each = cases[index];
        SCOPED_TRACE(std::string(each.sourceRate) + " fps from " + std::to_string(each.in) + " s");
        // The factor (1+sgn(t-2.7))/2 is 0 before the beep and 1 after it. 2.7 s is a whole number
        // of cycles at 1000 Hz, so the tone starts from zero and rises.
        const fs::path source = MakeNumbered(
            "beep" + std::to_string(index) + ".mov",
            {.rate = each.sourceRate, .seconds = 3, .sound = "0.8*sin(1000*2*PI*t)*(1+sgn(t-2.7))/2"});
        const auto sequence = OpenSource(source);
        Job job(MakeEncoder(sequence, RQ::kFileTypeH264));
        if (each.outputRate) {
            // The rate is stored as ticks per frame, and ParamChanged then tells the encoder about
            // it, as setting the value in the container is only half of a change.
            const auto params = Ask(job.encoder, &IEncoder::GetExportParamContainer);
            SV::SetParamValue(*params, RQ::kParamVideoFPS,
                              FrameRate::FromRatio(each.outputRate).GetTicksPerFrame());
            bool changed = false;
            job.encoder->ParamChanged(RQ::kExporterMultiGroup, RQ::kParamVideoFPS, changed);
        }
        // The end of 0 stands for the source's end; the beep at 2.7 s has to be inside the range.
        ASSERT_EQ(job.Run(WorkPath("out.mp4"), each.in, 0), kResultOK);
        if (each.outputRate) {
            ASSERT_EQ(ProbeStream(WorkPath("out.mp4"), "v:0").at("r_frame_rate"),
                      std::to_string(each.outputRate) + "/1");
        }

        const FrameRate sourceRate = sequence->GetVideoFrameRate();
        // The number is a source frame's, so it is turned into time with the source's rate even
        // when the output has another.
        const double picture =
            TickTime::FrameToTime(DecodeFrameNumbers(WorkPath("out.mp4")).front(), sourceRate).ToSeconds();
        const std::vector<std::int16_t> samples = DecodeSamples(WorkPath("out.mp4"));
        // The tone peaks near 26,000, so it passes this threshold about 0.1 ms after it starts,
        // far within the tolerance.
        const auto beep =
            std::ranges::find_if(samples, [](std::int16_t inSample) { return inSample > 16'000; });
        // If the picture starts at 1.96 s, the beep must come 0.74 s into the output, at sample
        // 35,520. The 5 ms allowed are much shorter than a frame, so a slip by one frame fails.
        const double sound = kBeep - static_cast<double>(beep - samples.begin()) / 48'000;
        EXPECT_NEAR(sound, picture, 0.005);
    }
}

TEST_F(Encodes, WritesSoundAloneOneStillOrNumberedStills)
{
    ASSERT_EQ(Job(MakeEncoder(source, RQ::kFileTypeWave)).Run(WorkPath("out.wav"), 0.5, 1), kResultOK);
    // Half a second at 48,000 samples a second.
    EXPECT_EQ(DecodeSamples(WorkPath("out.wav")).size(), 24'000U);

    Job stills(MakeEncoder(source, RQ::kFileTypeTIFF));
    const auto setSequence = [&](bool inOn) {
        SV::SetParamValue(*Ask(stills.encoder, &IEncoder::GetExportParamContainer), RQ::kParamStillSequence,
                          inOn);
    };
    setSequence(false);
    // A single still needs only an instant, so an empty range is fine: 1 s is frame 25. A sequence
    // of stills finds nothing in that range, while 1 s to 1.12 s gives frames 25, 26 and 27, one
    // file each.
    ASSERT_EQ(stills.Run(WorkPath("out.tif"), 1, 1), kResultOK);
    EXPECT_EQ(DecodeFrameNumbers(WorkPath("out.tif")), std::vector{25});

    setSequence(true);
    EXPECT_EQ(stills.Run(WorkPath("frame.tif"), 1, 1), kResultNothingToExport);
    ASSERT_EQ(stills.Run(WorkPath("frame.tif"), 1, 1.12), kResultOK);
    const auto files = Ask(stills.encoder, &IEncoder::GetOutputFiles);
    ASSERT_EQ(files.size(), 3U);
    EXPECT_EQ(DecodeFrameNumbers(files.back()), std::vector{27});
}

TEST_F(Encodes, AStreamThatWasSwitchedOffComesBackUnchanged)
{
    Job job(MakeEncoder(source));
    const fs::path output = WorkPath("out.mp4");
    for (const auto& [video, audio] : {std::pair(true, false), {false, true}, {true, true}}) {
        job.encoder->SetExportVideo(video, /*inNotify=*/true);
        job.encoder->SetExportAudio(audio, /*inNotify=*/true);
        ASSERT_EQ(job.Run(output, 0, 0.2), kResultOK);
        // The index operator yields an empty string for a stream that does not exist, where at()
        // would throw. Both streams come last, so each has been off once before it must return
        // with its old settings.
        EXPECT_EQ(ProbeStream(output, "v:0")["width"], video ? "64" : "");
        EXPECT_EQ(ProbeStream(output, "a:0")["sample_rate"], audio ? "48000" : "");
    }
}

TEST_F(Encodes, ASourceWithOneStreamKeepsIt)
{
    const fs::path output = WorkPath("out.mp4");
    const auto sound = OpenSource(MakeMedia("mono.wav", "-f lavfi -i sine=duration=0.5"));
    ASSERT_EQ(Job(MakeEncoder(sound)).Run(output), kResultOK);
    // The generated sine is much quieter than the numbered sources' tone, hence the lower
    // threshold.
    EXPECT_GT(std::ranges::max(DecodeSamples(output)), 1'000);

    const auto silent = OpenSource(MakeNumbered("silent.mp4", {.seconds = 0.2, .audio = false}));
    ASSERT_EQ(Job(MakeEncoder(silent)).Run(output), kResultOK);
    EXPECT_EQ(DecodeFrameNumbers(output), Counting(0, 5));
}

TEST_F(Encodes, SettingsAreValidBeforeAnyRangeIsChosenAndAfterABadOne)
{
    Job job(MakeEncoder(source));
    EXPECT_TRUE(job.encoder->ValidateOutputSettings());
    // The first range is empty and the second lies beyond the two seconds of the source.
    for (const auto& [start, end] : {std::pair(1, 1), {60, 61}}) {
        EXPECT_TRUE(Failed(job.Run(WorkPath("out.mp4"), start, end)));
        EXPECT_TRUE(job.encoder->ValidateOutputSettings()) << start;
    }
}

TEST_F(Encodes, EachJobCutsItsMarkersFromTheWholePacket)
{
    BinaryData packet;
    SetCuePoints({{.name = u"early", .time = TickTime::SecondsToTime(0.4)},
                  {.name = u"late", .time = TickTime::SecondsToTime(1.6)}},
                 packet);
    Job job(MakeEncoder(source));
    job.encoder->SetSourceXMP(packet);

    // The range starts inside the frame at 1 s, which is the output's first: the cue point stays on its
    // frame.
    ASSERT_EQ(job.Run(WorkPath("late.mp4"), 1.03, 2), kResultOK);
    EXPECT_EQ(CuePointsOf(PacketOf(WorkPath("late.mp4"))), u"late@6");
    EXPECT_EQ(GetCuePoints(PacketOf(WorkPath("late.mp4"))).at(0).time, TickTime::SecondsToTime(0.6));
    // After a job the encoder reports the packet as cut for that job. It must still keep the whole
    // one, or the next range could not find the early cue point.
    EXPECT_EQ(CuePointsOf(Ask(job.encoder, &IEncoder::GetSourceXMP)), u"late@6");

    // Adding to the defaults keeps the packet embedded in the movie, and the sidecar follows as
    // the second output file.
    job.encoder->SetXMPExportOptions(GetDefaultXMPExportOptions() | kXMPExportOptionSidecar);
    ASSERT_EQ(job.Run(WorkPath("early.mp4"), 0, 1), kResultOK);
    EXPECT_EQ(CuePointsOf(PacketOf(WorkPath("early.mp4"))), u"early@4");
    EXPECT_EQ(CuePointsOf(BinaryData(ReadFile(Ask(job.encoder, &IEncoder::GetOutputFiles).at(1)))),
              u"early@4");
}

TEST_F(Encodes, AFailureHasItsOwnResultAndLeavesEarlierFilesAsTheyWere)
{
    const fs::path earlier = WriteFile(WorkPath("out/earlier.mp4"), "an earlier output");
    const std::string sourceBytes = ReadFile(sourceFile);
    Job job(MakeEncoder(source));

    EXPECT_EQ(job.Run(sourceFile), RQ::kExporterFileInUse);
    EXPECT_EQ(job.Run(WorkPath("no/such/folder.mp4")), RQ::kExporterCannotOpen);
    {
        // The disk is full only within this block, so the last run below can succeed.
        const FullDisk full(4096);
        EXPECT_EQ(job.Run(earlier), RQ::kExporterDiskFull);
    }
    EXPECT_EQ(ReadFile(sourceFile), sourceBytes);
    EXPECT_EQ(ReadFile(earlier), "an earlier output");
    // A single entry means that no partial file of the failed runs was left beside the earlier
    // output.
    EXPECT_EQ(CountEntries(earlier.parent_path()), 1);

    // Has to come last, because it replaces the earlier output; it shows that the encoder still
    // works after three failures.
    EXPECT_EQ(job.Run(earlier), kResultOK);
}

} // namespace
} // namespace Ortiva
