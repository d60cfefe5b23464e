/*
 * Exports sound, mostly to WAVE, and compares the decoded samples with the source or with computed
 * values. The sources are tones, constants or a sweep, so that a wrong position, pitch or channel
 * shows up as a number. Part() picks the stretch to look at, LargestDifference() compares two
 * stretches, and CyclesIn() measures pitch without depending on phase or level. Lossy formats get
 * a tolerance below the error that a shift by one sample would cause, and uncompressed ones have
 * to match exactly.
 */
#include "Exports.h"

#include <cmath>

namespace Codec::Test {
namespace {

using Samples = std::vector<std::int16_t>;
using SV::AudioChannelType;

/// A rising tone, in which no stretch equals another.
const std::string kSweep = "-f lavfi -i aevalsrc=sin(2*PI*(200+100*t)*t)/2:s=48000:d=3 ";
// Has to be the last input of a command, since -g 10 is meant for the output that follows.
const std::string kPicture = "-f lavfi -i color=s=16x16:r=25:d=3 -g 10 ";

Job WaveJob(const Path& inSource)
{
    return Job(inSource, "out.wav", Container::kWave);
}

Samples Part(const Samples& inSamples, int inFirst, int inCount)
{
    // The end is formed from the last element, because at() would throw for a stretch that reaches
    // the end. inCount must be at least 1.
    return {&inSamples.at(inFirst), &inSamples.at(inFirst + inCount - 1) + 1};
}

int LargestDifference(const Samples& inFirst, const Samples& inSecond)
{
    // Different lengths count as the largest possible difference, so a comparison also checks the
    // length.
    int largest = inFirst.size() == inSecond.size() ? 0 : INT_MAX;
    for (std::size_t i = 0; i < std::min(inFirst.size(), inSecond.size()); ++i)
        largest = std::max(largest, std::abs(inFirst[i] - inSecond[i]));
    return largest;
}

int Peak(const Samples& inSamples)
{
    return LargestDifference(inSamples, Samples(inSamples.size()));
}

// Counts the steps from below zero to zero or above, one in each period of a tone.
int CyclesIn(const Samples& inSamples)
{
    int cycles = 0;
    for (std::size_t i = 1; i < inSamples.size(); ++i)
        cycles += inSamples[i - 1] < 0 && inSamples[i] >= 0;
    return cycles;
}

TEST(Sound, ARangeStartsAndEndsOnTheVerySample)
{
    // Being one sample off makes a difference of about 1000.
    constexpr int kDecoderNoise = 100;
    const std::pair<const char*, std::string> sources[] = {
        {"a.wav", kSweep}, {"a.flac", kSweep},           {"a.mp3", kSweep},
        {"a.ogg", kSweep}, {"a.mka", kSweep + "-c aac"}, {"a.mp4", kSweep + kPicture}};
    for (const auto& [name, options] : sources) {
        const Path source = MakeMedia(name, options);
        // The range runs from sample 100,003 for 12,345 samples, numbers that fit no codec's block
        // size. Comparing with the source's own decoded samples leaves out what its compression
        // lost.
        const Samples cut = DecodeSamples(WaveJob(source).Range(100'003 / 48e3, 112'348 / 48e3).Run());
        EXPECT_LT(LargestDifference(cut, Part(DecodeSamples(source), 100'003, 12'345)), kDecoderNoise)
            << name;
    }
}

TEST(Sound, LastsToItsLastSampleAndNotIntoTheCodecsPadding)
{
    const std::string tone = "-f lavfi -i sine=r=48000:d=3.2 ";
    const std::pair<const char*, std::string> sources[] = {{"a.opus", tone},
                                                           {"a.ogg", tone},
                                                           {"a.m4a", tone},
                                                           {"a.webm", tone},
                                                           {"a.mkv", tone + kPicture + "-c:a aac"}};
    // A millisecond is 48 samples, while one AAC block of 1024 would add 21 milliseconds, so a
    // single block of padding fails the test.
    for (const auto& [name, options] : sources)
        EXPECT_NEAR(InfoOf(MakeMedia(name, options)).audio->duration.ToSeconds(), 3.2, 0.001) << name;
}

TEST(Sound, AMovieKeepsItInStepAndAtItsExactLength)
{
    const Path source = MakeMedia("a.mov", kSweep + kPicture + "-c:a pcm_s16le");
    const Path output = Job(source).Range(1, 2.48).Run();

    // 1.48 seconds are 71,040 samples at 48 kHz and 37 frames at 25 a second. Sample 20,000 of the
    // output is 48,000 + 20,000 in the source.
    EXPECT_EQ(ProbeStream(output, "a:0")["duration_ts"], "71040");
    EXPECT_EQ(ProbeStream(output, "v:0")["duration"], "1.480000");
    EXPECT_LT(LargestDifference(Part(DecodeSamples(output), 20'000, 1000),
                                Part(DecodeSamples(source), 68'000, 1000)),
              400);
}

TEST(Sound, SilenceFillsInBeforeALateStartInAGapAndAfterAnEarlyEnd)
{
    // The sound comes in blocks of 0.1 seconds and starts at 0.5. Blocks from 0.5 seconds of its
    // own time on are put off by one more second, so it is heard from 0.5 to 1 and from 2 to 2.5,
    // samples 4000 to 8000 and 16,000 to 20,000. The picture extends the file to 3 seconds.
    const Path source = MakeMedia(
        "a.mkv", "-itsoffset 0.5 -f lavfi -i aevalsrc=0.5:s=8000:n=800:d=1,asetpts=PTS+gte(T\\,0.45)/TB " +
                     kPicture + "-c:a pcm_s16le");
    Samples expected(24'000);
    std::fill_n(expected.begin() + 4000, 4000, 16'384);
    std::fill_n(expected.begin() + 16'000, 4000, 16'384);
    EXPECT_EQ(LargestDifference(DecodeSamples(WaveJob(source).Run()), expected), 0);
    EXPECT_EQ(
        LargestDifference(DecodeSamples(WaveJob(source).Range(1.5, 3).Run()), Part(expected, 12'000, 12'000)),
        0);
}

TEST(Sound, ResamplingKeepsThePitchAndAnOverriddenRateChangesIt)
{
    Job job = WaveJob(MakeMedia("a.wav", "-f lavfi -i sine=f=500:r=44100:d=2"));
    job.settings.audio->sampleRate = 32'000;
    Samples samples = DecodeSamples(job.Run());
    EXPECT_EQ(samples.size(), 64'000U);
    // 500 Hz for two seconds.
    EXPECT_NEAR(CyclesIn(samples), 1000, 1);

    // Played 1.2345 times as fast, the tone rises to 617 Hz and ends after 1.62 seconds. The range
    // starts at 0.5, so the first 32,000 samples hold a second of tone, and from 36,000, at 1.625
    // seconds, there is silence.
    job.plan.audio->sampleRate = FrameRate(44'100 * 1.2345);
    samples = DecodeSamples(job.Range(0.5, 2).Run());
    EXPECT_NEAR(CyclesIn(Part(samples, 0, 32'000)), 617, 1);
    EXPECT_EQ(Peak(Part(samples, 36'000, 12'000)), 0);
}

/// Channel n holds the constant (n + 1) * 1024.
Path MakeChannels(int inCount, const std::string& inLayout)
{
    std::string samples;
    for (int i = 0; i < 1000 * inCount; ++i)
        samples += {0, static_cast<char>((i % inCount + 1) * 4)};
    const Path raw = WriteFile(WorkPath("samples"), samples);
    return MakeMedia("a.wav", "-f s16le -ch_layout " + inLayout + " -i " + raw.string());
}

TEST(Sound, ChannelsArriveWhereTheyBelong)
{
    // Stereo to mono is the mean of 1024 and 2048, or 1536. Sixteen channels are cut down to six
    // by position and not mixed, and channels that the source lacks stay silent.
    const struct
    {
        int count;
        const char* layout;
        AudioChannelType output;
        int channel;
        int level;
    } cases[] = {
        {1, "mono", AudioChannelType::kStereo, 1, 1024},
        {2, "stereo", AudioChannelType::kMono, 0, 1536},
        {6, "5.1(side)", AudioChannelType::k51, 5, 6144},
        {16, "16c", AudioChannelType::k16Channel, 15, 16'384},
        {16, "16c", AudioChannelType::k51, 3, 4096},
        {10, "10C", AudioChannelType::k16Channel, 9, 10'240},
        {2, "stereo", AudioChannelType::k16Channel, 2, 0},
    };
    for (const auto& [count, layout, output, channel, level] : cases) {
        Job job = WaveJob(MakeChannels(count, layout));
        job.settings.audio->channelType = output;
        EXPECT_EQ(DecodeSamples(job.Run(), channel).at(100), level)
            << layout << " to type " << static_cast<int>(output);
    }
}

TEST(Sound, AMovieCarriesSurroundAndSixteenChannels)
{
    EXPECT_EQ(ProbeStream(Job(MakeChannels(6, "5.1")).Run(), "a:0")["channel_layout"], "5.1");
    EXPECT_EQ(ProbeStream(Job(MakeChannels(16, "16c")).Run(), "a:0")["channels"], "16");
}

TEST(Sound, BarsComeWithATone)
{
    Job job(BarsSource{Seconds(1), {140, 96}, kFrameRate_VideoPAL, kFrameRate_Audio32000});
    const Path output = job.Run();
    // 16,000 samples at 32 kHz are half a second, so 500 cycles mean a tone of 1000 Hz. Channel 1
    // is read to show that the tone is not only on the first.
    EXPECT_NEAR(CyclesIn(Part(DecodeSamples(output, 1), 8000, 16'000)), 500, 1);
    const std::vector<Picture> frames = DecodeFrames(output);
    EXPECT_EQ(frames.size(), 25U);
    // 191 is three quarters of 255, which makes this yellow at 75 percent.
    EXPECT_TRUE(frames.back().At(30, 20).IsNear({191, 191, 0}, 8)) << frames.back().At(30, 20);
}

} // namespace
} // namespace Codec::Test
