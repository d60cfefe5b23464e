// A 1080p25 movie to 720p: ortiva-encode against the ffmpeg command, and against itself on other ranges.

#include "support/Host.h"
#include "support/Media.h"

#include <host/codec/Export.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

#include <sys/resource.h>

namespace {

using namespace Testing;
using Clock = std::chrono::steady_clock;

// EndAgainstStart derives its late range from this: 290 to 300 seconds.
constexpr int kMovieSeconds = 300;

double SecondsSince(Clock::time_point inStart)
{
    return std::chrono::duration<double>(Clock::now() - inStart).count();
}

/// Ten seconds over and over, so that ranges differ in nothing but where they lie.
const std::string& Movie()
{
    // Made on the first call and kept for the process. The benchmarks first call this while they
    // build their commands or their plan, before the timing loop, so making the movie is not
    // measured.
    static const std::string movie = [] {
        const auto loop =
            MakeMedia("loop.mp4", "-f lavfi -i testsrc2=s=1920x1080:r=25:d=10,noise=alls=6:allf=t "
                                  "-preset veryfast -b:v 8M -g 50 -colorspace bt709");
        // The video is copied, not encoded again, and -t ends the otherwise endless loop. Each
        // repetition begins with the loop's first key frame, so ranges that start at a multiple of
        // ten seconds start alike.
        return MakeMedia("movie.mp4", "-stream_loop -1 -i " + loop.string() +
                                          " -f lavfi -i sine=r=48000 -c:v copy -ac 2 -t " +
                                          std::to_string(kMovieSeconds))
            .string();
    }();
    return movie;
}

Arguments OrtivaEncode(int inStart, int inEnd)
{
    return {ORTIVA_ENCODE,           Movie(), WorkPath("ours.mp4"), "--size", "1280x720", "--in",
            std::to_string(inStart), "--out", std::to_string(inEnd)};
}

Arguments FFmpeg(int inStart, int inEnd)
{
    // With -ss and -to ahead of -i, ffmpeg seeks in the input instead of decoding all that lies
    // before inStart. -y lets each run overwrite the output of the one before.
    return {"ffmpeg",
            "-nostdin",
            "-y",
            "-ss",
            std::to_string(inStart),
            "-to",
            std::to_string(inEnd),
            "-i",
            Movie(),
            "-vf",
            "scale=1280:720:flags=bicubic",
            "-preset",
            "veryfast",
            "-crf",
            "23",
            "-b:a",
            "128k",
            "-movflags",
            "+faststart",
            WorkPath("theirs.mp4")};
}

// User and system time together. The kernel counts a child here only once it has ended and been
// waited for, so the difference across a finished run is that run's share. For example, 2 s and
// 600,000 µs of user time with 1 s and 700,000 µs of system time give 3 + 1.3 = 4.3.
double ProcessorSecondsOfChildren()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Summed over the runs of one command.
struct Cost
{
    void AddRun(const Arguments& inCommand)
    {
        const double processorBefore = ProcessorSecondsOfChildren();
        const auto start = Clock::now();
        const CommandResult result = RunCommand(inCommand);
        // Throws before anything is added, so a failed run never enters the sums.
        if (result.exitCode != 0)
            throw std::runtime_error(result.errors);
        wall += SecondsSince(start);
        processor += ProcessorSecondsOfChildren() - processorBefore;
        // A sum of peaks means nothing by itself, but Compare divides two sums over equally many
        // runs, which gives the ratio of the mean peaks: (200 + 210) / (180 + 200) is about 1.08.
        memory += static_cast<double>(result.peakMemoryKiB);
    }

    double wall = 0;
    double processor = 0;
    double memory = 0;
};

/// The two take turns, so that a change in the machine's load hits both.
void Compare(benchmark::State& ioState, const Arguments& inCommand, const Arguments& inYardstick)
{
    Cost cost;
    Cost yardstick;
    for ([[maybe_unused]] const auto iteration : ioState) {
        cost.AddRun(inCommand);
        yardstick.AddRun(inYardstick);
    }
    ioState.counters["time_ratio"] = cost.wall / yardstick.wall;
    ioState.counters["cpu_ratio"] = cost.processor / yardstick.processor;
    ioState.counters["memory_ratio"] = cost.memory / yardstick.memory;
}

/// Aims: time at most 1.1, and better below 1; memory at most 1.25.
void AgainstFFmpeg(benchmark::State& ioState)
{
    Compare(ioState, OrtivaEncode(10, 20), FFmpeg(10, 20));
}

/// Aim: memory near 1.
void TenTimesTheRange(benchmark::State& ioState)
{
    // 100 seconds against 10. The time ratio grows with the range; the memory ratio shows whether
    // memory does too.
    Compare(ioState, OrtivaEncode(10, 110), OrtivaEncode(10, 20));
}

/// Aim: time near 1.
void EndAgainstStart(benchmark::State& ioState)
{
    // Both ranges hold the same ten seconds of pictures, so a higher time is the price of reaching
    // the late start.
    Compare(ioState, OrtivaEncode(kMovieSeconds - 10, kMovieSeconds), OrtivaEncode(0, 10));
}

/// From the abort to the export's return, in frames of the movie and in the time that encoding a frame takes.
void Abort(benchmark::State& ioState)
{
    using namespace tzamediatypes;
    // The export's end is set to twice this, 250 frames or 10 s at 25 frames a second, so a
    // reported share of 0.5 stands for 125 frames.
    constexpr int kFramesBeforeAbort = 125;
    const Codec::Source source = Codec::FileSource{Wide(Movie())};
    const Codec::RenderPlan plan{Codec::VideoPlan{source}, Codec::AudioPlan{source}};
    const Codec::ExportSettings settings{
        .path = Wide(WorkPath("aborted.mp4")),
        .end = TickTime::FrameToTime(2 * kFramesBeforeAbort, kFrameRate_VideoPAL),
        .video = Codec::VideoFormat{{1280, 720}, kFrameRate_VideoPAL},
        .audio = Codec::AudioFormat()};
    double encoding = 0;
    double aborting = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        // The control of the previous iteration has been told to abort, so each export gets a new
        // one.
        Codec::ExportControl control;
        auto start = Clock::now();
        Codec::Export(plan, settings, control, [&](float inShare) {
            if (inShare < 0.5F)
                return;
            // The exchange hands over the old start and puts the present moment in its place. One
            // variable thus ends the encoding time and begins the aborting time.
            encoding += SecondsSince(std::exchange(start, Clock::now()));
            control.Abort();
        });
        aborting += SecondsSince(start);
    }
    // Seconds times 25 are frames, and kAvgIterations divides by the number of iterations: 0.4 s
    // over five aborts is 10 frames in all, or 2 for each.
    ioState.counters["frames_played"] = {aborting * kFrameRate_VideoPAL.GetValue(),
                                         benchmark::Counter::kAvgIterations};
    // Both sums grow with the iterations, so no averaging is needed. With 5 s of encoding, a frame
    // takes 5 / 125 = 0.04 s, and 0.4 s of aborting equals 10 frames.
    ioState.counters["frames_encoded"] = aborting / (encoding / kFramesBeforeAbort);
}

BENCHMARK(AgainstFFmpeg)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(TenTimesTheRange)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EndAgainstStart)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Abort)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
