/*
 * Checks which source frame appears at which time of an export or a preview. MakeNumbered() draws
 * its number into each frame, FrameNumber() and DecodeFrameNumbers() read it back, and Counting()
 * gives the expected run from a first number and a count. A black frame reads as 0. The tests vary
 * the container, the frame rate, the fields and the range, so a seek or rounding that is one frame
 * off shows up as a wrong number. Settings made on a job carry over to its later runs.
 */
#include "Exports.h"

namespace Codec::Test {
namespace {

using testing::ElementsAre;

struct SourceCase
{
    const char* label;
    const char* name;
    const char* options;
};

class EveryKindOfMovie : public testing::TestWithParam<SourceCase>
{};

TEST_P(EveryKindOfMovie, GivesExactlyTheFramesOfTheRange)
{
    Job job(MakeNumbered(GetParam().name, {.seconds = 4, .options = GetParam().options}));
    EXPECT_EQ(job.settings.end, Seconds(4));
    // 1.48 * 25 is frame 37, in the middle of a group of pictures, and 63 frames remain up to 100.
    EXPECT_EQ(DecodeFrameNumbers(job.Range(1.48, 4).Run()), Counting(37, 63));
    // The numbers lie on both sides of the key frames at 25 and 50 and at the two ends, where
    // seeking goes wrong most easily.
    for (const int frame : {0, 1, 23, 24, 25, 26, 49, 50, 98, 99})
        EXPECT_EQ(job.Preview(frame / 25.0).FrameNumber(), frame);
}

// The label becomes part of the test's name, so it must be unique and consist of letters and
// digits. Turning off adaptive B-frames and scene cuts keeps the groups the same whatever the
// picture shows.
INSTANTIATE_TEST_SUITE_P(
    Timing, EveryKindOfMovie,
    testing::Values(SourceCase{"BFrames", "a.mp4", "-g 25 -bf 3 -b_strategy 0 -sc_threshold 0"},
                    SourceCase{"OpenGroups", "a.mp4",
                               "-g 25 -bf 3 -b_strategy 0 -sc_threshold 0 -x264-params open-gop=1"},
                    SourceCase{"Fragments", "a.mp4", "-g 25 -movflags frag_keyframe+empty_moov -an"},
                    SourceCase{"LateStart", "a.mkv", "-g 25 -output_ts_offset 7.5"},
                    SourceCase{"LiveRecording", "a.mkv", "-g 25 -live 1"},
                    SourceCase{"TransportStream", "a.ts",
                               "-c:v libx264 -g 25 -b_strategy 0 -x264-params open-gop=1"},
                    SourceCase{"ProgramStream", "a.mpg", "-c:v mpeg2video -g 12 -bf 2"},
                    SourceCase{"NoPresentationTimes", "a.avi", "-c:v libx264 -pix_fmt yuv420p -g 25 -an"}),
    [](const auto& inCase) { return inCase.param.label; });

TEST(Timing, AnEditListHidesWhatItCutsAway)
{
    const Path whole = MakeNumbered("whole.mp4", {.seconds = 3, .options = "-g 50"});
    // Key frames are 50 apart, so a copy that starts at frame 25 has to carry frames 0 to 24 as
    // well, and the edit list hides them.
    const Path edited = MakeMedia("edited.mp4", "-ss 1 -i " + whole.string() + " -c copy");
    EXPECT_EQ(DecodeFrameNumbers(Job(edited).Run()), Counting(25, 50));
}

TEST(Timing, AFileMayStartWithAnOpenGroupOfPictures)
{
    const Path whole =
        MakeNumbered("whole.mp4", {.seconds = 2,
                                   .audio = false,
                                   .options = "-g 25 -b_strategy 0 -sc_threshold 0 -x264-params open-gop=1"});
    for (const int first : {25, 27}) {
        // A frame lasts 40 milliseconds, so the cuts fall at 1000 and 1080. The open group at
        // frame 25 has pictures that refer to the group before it, which the copy may lack, yet
        // nothing from the cut onwards may be missing.
        const Path cut = MakeMedia("cut.mp4", "-ss " + std::to_string(first * 40) + "ms -i " +
                                                  whole.string() + " -c copy");
        EXPECT_EQ(DecodeFrameNumbers(Job(cut).Run()), Counting(first, 50 - first));
    }
}

TEST(Timing, MillisecondTimesKeepEveryNTSCFrame)
{
    // A frame lasts 33.37 milliseconds, but Matroska stores whole ones, such as 0, 33, 67 and 100.
    // The exact rate has to be recovered from them, or some of the 60 frames would be doubled or
    // dropped.
    Job job(MakeNumbered("a.mkv", {.rate = "30000/1001", .seconds = 2.002}));
    EXPECT_EQ(DecodeFrameNumbers(job.Run()), Counting(0, 60));
    EXPECT_EQ(ProbeStream(WorkPath("out.mp4"), "v:0")["r_frame_rate"], "30000/1001");
}

TEST(Timing, AFrameOfVariableRateStaysUntilTheNext)
{
    Job job(MakeNumbered("a.mp4", {.seconds = 2,
                                   .audio = false,
                                   .options = "-vf select=not(between(n\\,21\\,29)) -fps_mode vfr -g 5"}));
    // Frames 21 to 29 are gone, so frame 20 stays for the six frame times from 24 to 29, before 30
    // and 31 follow.
    std::vector<int> expected(6, 20);
    expected.insert(expected.end(), {30, 31});
    EXPECT_EQ(DecodeFrameNumbers(job.Range(24 / 25.0, 32 / 25.0).Run()), expected);
}

TEST(Timing, AnotherRateDropsRepeatsOrBlendsFrames)
{
    Job job(MakeNumbered("a.mp4", {.rate = "10"}));
    job.settings.video->frameRate = FrameRate::FromRatio(5);
    EXPECT_THAT(DecodeFrameNumbers(job.Run()), ElementsAre(0, 2, 4, 6, 8));
    job.settings.video->frameRate = FrameRate::FromRatio(20);
    EXPECT_THAT(DecodeFrameNumbers(job.Range(0.8, 1).Run()), ElementsAre(8, 8, 9, 9));

    // The first column is black in frame 0 and white in frame 1.
    job.plan.video->frameBlending = true;
    job.settings.video->frameRate = FrameRate::FromRatio(40);
    // At 40 frames a second there are four steps from frame 0 to frame 1 of the source, so green
    // climbs by a quarter of 255 each time: 0, 63, 127, 191, 255.
    const std::vector<Picture> frames = DecodeFrames(job.Range(0, 0.125).Run());
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(frames.at(i).At(3, 24).green, i * 255 / 4, 8) << i;
}

TEST(Timing, AnOverriddenRatePlaysTheSameFramesAtAnotherSpeed)
{
    Job job(MakeNumbered("a.mp4", {.audio = false}));
    // Two seconds at the new rate are 20 frames, where the file's own rate would give 50.
    job.plan.video->overrides.frameRate = job.settings.video->frameRate = FrameRate::FromRatio(10);
    EXPECT_EQ(DecodeFrameNumbers(job.Range(2, 2.5).Run()), Counting(20, 5));
}

TEST(Timing, ASpanShiftsItsSourceAndLeavesBlackAroundIt)
{
    Job job(MakeNumbered("a.mp4", {.rate = "10"}));
    // The picture is seen from 0.2 to 0.5 seconds and starts 0.4 into its source. At 10 frames a
    // second, output frames 2 to 4 show 4, 5 and 6. The zeros around them are black, not frame 0.
    job.plan.video->span = {Seconds(0.2), Seconds(0.5), Seconds(0.4)};
    EXPECT_THAT(DecodeFrameNumbers(job.Range(0, 0.6).Run()), ElementsAre(0, 0, 4, 5, 6, 0));
}

/// Its fields show 0, 1, 2 and so on, the upper one first.
Path MakeInterlaced()
{
    // Two frames at 50 a second are woven into one at 25, so 0.4 seconds is frame 10 with fields
    // 20 and 21. Filtering is off to keep the rows of the two fields apart.
    return MakeNumbered(
        "fields.mov",
        {.rate = "50", .audio = false, .options = "-vf interlace=lowpass=0 -flags +ildct -crf 1"});
}

TEST(Timing, InterlacedFootageBecomesProgressiveAtItsFrameOrItsFieldRate)
{
    Job job(MakeInterlaced());
    job.settings.video->frame.fieldType = FieldType::kProgressive;
    const Picture frame = job.Preview(0.4);
    // Row 20 belongs to the upper field. Row 21 would show 21 if the fields were still woven, and
    // shows 20 once it is filled in from the rows of the upper field.
    EXPECT_EQ(frame.FrameNumber(20), 20);
    EXPECT_EQ(frame.FrameNumber(21), 20);

    job.settings.video->frameRate = kFrameRate_VideoPAL_HD;
    EXPECT_EQ(DecodeFrameNumbers(job.Range(0.4, 1).Run()), Counting(20, 30));
}

TEST(Timing, FieldsKeepTheirOrderThroughScalingAndAChangeOfDominance)
{
    Job job(MakeInterlaced());
    job.settings.video->frame = {128, 96, {}, FieldType::kLowerFirst};
    const Path output = job.Range(0.4, 0.6).Run();

    EXPECT_EQ(InfoOf(output).video->format.fieldType, FieldType::kLowerFirst);
    EXPECT_EQ(ProbeStream(output, "v:0")["field_order"], "bb");
    std::vector<int> fields;
    for (const Picture& frame : DecodeFrames(output))
        fields.insert(fields.end(), {frame.FrameNumber(41), frame.FrameNumber(40)});
    EXPECT_EQ(fields, Counting(20, 10));
}

TEST(Timing, ABroadcastMayBeJoinedMidwayAndChangeItsFormat)
{
    const std::string codec =
        "-c:v mpeg2video -flags +ildct -g 10 -bf 2 -mpegts_flags initial_discontinuity ";
    const std::string first = ReadFile(MakeNumbered("1.ts", {.options = codec + "-output_ts_offset 1"}));
    const std::string second =
        ReadFile(MakeNumbered("2.ts", {.width = 128, .options = codec + "-ac 1 -output_ts_offset 2"}));
    // Transport stream packets have 188 bytes, so the first part loses its first 20 packets and
    // begins in the middle of a group. The second part has another width and only one sound
    // channel.
    Job job(WriteFile(WorkPath("a.ts"), first.substr(20 * 188) + second));
    job.settings.video->frame.fieldType = FieldType::kProgressive;

    const std::vector<int> numbers = DecodeFrameNumbers(job.Run());
    // How many frames survive at the broken start is left open, so the checks count from the end.
    // The assertion keeps end() - 35 within the vector.
    ASSERT_GT(numbers.size(), 35U);
    EXPECT_EQ(std::vector(numbers.end() - 35, numbers.end() - 26), Counting(15, 9));
    EXPECT_EQ(std::vector(numbers.end() - 25, numbers.end()), Counting(0, 25));
}

TEST(Timing, RemovingPulldownBringsBackTheFilmFrames)
{
    Job job(MakeNumbered("a.mov", {.width = 256,
                                   .height = 96,
                                   .rate = "24000/1001",
                                   .seconds = 2.002,
                                   .audio = false,
                                   .options = "-vf telecine -flags +ildct -top 1 -crf 1"}));
    job.plan.video->overrides.removePulldown = true;
    job.settings.video = {{256, 96}, kFrameRate_23976};
    // The range starts at film frame 13, in the middle of a pulldown cycle, which turns four film
    // frames into five. Of the 48 frames in 2.002 seconds, 35 remain.
    EXPECT_EQ(DecodeFrameNumbers(job.Range(1.001 * 13 / 24, 2.002).Run()), Counting(13, 35));
}

TEST(Timing, NumberedStillsPlayInOrderAndAStillStays)
{
    MakeNumbered("still%d.png", {.seconds = 0.12, .audio = false});
    // Overwrites the middle still with one of another size and pixel format. With -update 1 both
    // frames go to the same file, so the second remains, and still2.png shows 1 as before.
    MakeNumbered("still2.png",
                 {.width = 128, .seconds = 0.08, .audio = false, .options = "-update 1 -pix_fmt gray"});
    const auto still = [](const char* inName) { return Wide(WorkPath(inName)); };
    // Listed backwards to show that the given order counts and not the numbers in the names.
    Job sequence(StillSequenceSource{{still("still3.png"), still("still2.png"), still("still1.png")},
                                     kFrameRate_VideoPAL});
    EXPECT_THAT(DecodeFrameNumbers(sequence.Run()), ElementsAre(2, 1, 0));

    Job single(WorkPath("still3.png"));
    single.settings.video->frameRate = kFrameRate_VideoPAL;
    // A still has no end of its own, so a range a minute in shows the same picture for all five
    // frames.
    EXPECT_EQ(DecodeFrameNumbers(single.Range(60, 60.2).Run()), std::vector(5, 2));
}

} // namespace
} // namespace Codec::Test
