#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"
#include "support/XMP.h"

#include <ortiva/XMPOptions.h>

#include <host/foundation/UIThread.h>
#include <host/media/VideoFrame.h>

#include <array>
#include <future>
#include <list>

#include <thread>

#include <malloc.h>

namespace Ortiva {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

/// Has the exporter's thread pause its own job at the first progress, and waits for that.
void StartPaused(Job& ioJob, const fs::path& inOutput, double inStart = 0)
{
    std::promise<void> paused;
    ioJob.encoder->SetProgressCallback([&, isFirst = true](float) mutable {
        if (std::exchange(isFirst, false)) {
            ioJob.encoder->TogglePause();
            paused.set_value();
        }
    });
    ASSERT_EQ(ioJob.Start(inOutput, inStart), kResultOK);
    paused.get_future().wait();
}

/// Aborts the job in turns: before the rest of its completion runs, and on a thread of its own while it runs.
class AbortingTask : public IPostEncodeTask
{
public:
    explicit AbortingTask(IEncoder& ioEncoder) : mEncoder(ioEncoder) {}

    void Run(std::function<void()> inWhenDone) override
    {
        if (mIsAlongside = !mIsAlongside; !mIsAlongside) {
            mEncoder.AbortEncode();
            inWhenDone();
            return;
        }
        std::thread aborter([this] { mEncoder.AbortEncode(); });
        inWhenDone();
        aborter.join();
    }

private:
    IEncoder& mEncoder;
    bool mIsAlongside = false;
};

class JobControl : public RunningModule
{
protected:
    /// More than are rendered ahead, so that a pause holds up both of a job's threads.
    static constexpr std::size_t kFrames = 15;

    const InterfaceRef<CV::ISequence> source = OpenSource(MakeNumbered("source.mp4", {.seconds = 0.6}));
    const fs::path output = WriteFile(WorkPath("out/movie.mp4"), "an earlier output");
};

TEST_F(JobControl, APausedJobShowsItsFrameAndLosesNoneWhenItResumes)
{
    Job job(MakeEncoder(source));
    StartPaused(job, output);
    EXPECT_TRUE(job.encoder->IsPaused());
    EXPECT_EQ(ReadFile(output), "an earlier output");
    InterfaceRef<SV::IVideoFrame> frame;
    Ask(job.encoder, &IEncoder::GetOutputPreview)->GetCurrentFrame(frame, {0, 0, 32, 32}, {});
    EXPECT_EQ(frame->GetBounds(), (ParamRect{0, 0, 32, 24}));

    job.encoder->TogglePause();
    ASSERT_EQ(job.Wait(), kResultOK);
    EXPECT_EQ(DecodeFrames(output).size(), kFrames);
}

TEST_F(JobControl, AnAbortWhilePausedCompletesAndLeavesNothingBehind)
{
    Job job(MakeEncoder(source));
    StartPaused(job, output);
    job.encoder->AbortEncode();

    EXPECT_EQ(job.Wait(), kResultCancelled);
    EXPECT_EQ(ReadFile(output), "an earlier output");
    EXPECT_EQ(CountEntries(output.parent_path()), 1);
}

TEST_F(JobControl, ReleasingAPausedEncoderLeavesNothingBehind)
{
    {
        Job job(MakeEncoder(source));
        StartPaused(job, output);
    }
    // An exporter's thread that is still inside the callback holds the encoder a moment longer.
    EXPECT_TRUE(Eventually([&] { return CountEntries(output.parent_path()) == 1; }));
    EXPECT_EQ(ReadFile(output), "an earlier output");
}

TEST_F(JobControl, TheProgressCallbackMayReleaseTheEncoder)
{
    std::promise<void> started, released;
    auto encoder = MakeEncoder(source);
    encoder->SetProgressCallback([&](float) {
        started.get_future().wait();
        encoder = nullptr;
        released.set_value();
    });
    ASSERT_EQ(encoder->StartEncode(Wide(output), kTime_Zero, kTime_Zero), kResultOK);
    started.set_value();
    released.get_future().wait();

    EXPECT_TRUE(Eventually([&] { return CountEntries(output.parent_path()) == 1; }));
    EXPECT_EQ(ReadFile(output), "an earlier output");
}

TEST_F(JobControl, EveryJobCompletesOnceWheneverItIsPausedOrAborted)
{
    constexpr std::size_t kRounds = 12;
    Job job(MakeEncoder(source));
    for (std::size_t round = 0; round < kRounds; ++round) {
        const auto progressSoFar = [&] { return job.All<ZUL::UpdateOperationProgressMessage>().size(); };
        const std::size_t moment = progressSoFar() + round % 6;
        ASSERT_EQ(job.Start(output), kResultOK);
        ASSERT_TRUE(Eventually([&] { return progressSoFar() >= moment || ZUL::PumpUIThread(); }));

        for (std::size_t toggle = 0; toggle < round % 4; ++toggle)
            job.encoder->TogglePause();
        job.encoder->AbortEncode();
        const Result result = job.Wait();
        EXPECT_TRUE(result == kResultCancelled || DecodeFrames(output).size() == kFrames) << result;
    }
    ZUL::PumpUIThread();
    EXPECT_EQ(job.Completions(), kRounds);
    EXPECT_EQ(CountEntries(output.parent_path()), 1);
}

TEST_F(JobControl, AnAbortAroundTheEndLeavesEitherTheWholeJobOrTheEarlierFilesUntouched)
{
    const std::string earlierSidecar = MakePacket("<xmp:Label>earlier</xmp:Label>");
    const fs::path sidecar = WriteFile(WorkPath("out/movie.xmp"), earlierSidecar);
    Job job(MakeEncoder(source));
    job.encoder->SetXMPExportOptions(kXMPExportOptionSidecar | kXMPExportOptionEmbed);
    job.encoder->SetSourceXMP(BinaryData(MakePacket("<xmp:Label>fresh</xmp:Label>")));

    std::map<Result, int> endings;
    const auto expectWholeOrUntouched = [&](Result inResult) {
        ++endings[inResult];
        if (inResult == kResultCancelled) {
            EXPECT_EQ(ReadFile(output), "an earlier output");
            EXPECT_EQ(ReadFile(sidecar), earlierSidecar);
        } else {
            ASSERT_EQ(inResult, kResultOK);
            EXPECT_NE(ReadFile(output).find("fresh"), std::string::npos) << "the output's XMP";
            EXPECT_NE(ReadFile(sidecar).find("fresh"), std::string::npos);
            EXPECT_TRUE(Ask(job.encoder, &IEncoder::GetUnwrittenFiles).empty());
            WriteFile(output, "an earlier output");
            WriteFile(sidecar, earlierSidecar);
        }
        EXPECT_EQ(CountEntries(output.parent_path()), 2);
    };

    // On the exporter's thread, once the last frame is in.
    job.encoder->SetProgressCallback([&](float inProgress) {
        if (inProgress == 1.0F)
            job.encoder->AbortEncode();
    });
    expectWholeOrUntouched(job.Run(output));
    job.encoder->SetProgressCallback(nullptr);

    // Between the end of the export and the naming of its files, and at any moment after.
    constexpr int kRacingRounds = 30;
    job.encoder->SetPostEncodeTask(std::make_shared<AbortingTask>(*job.encoder));
    for (int round = 0; round < kRacingRounds; ++round)
        expectWholeOrUntouched(job.Run(output));
    job.encoder->SetPostEncodeTask(nullptr);

    // Once the job has completed.
    const Result result = job.Run(output);
    job.encoder->AbortEncode();
    expectWholeOrUntouched(result);

    EXPECT_GE(endings[kResultCancelled], 1 + kRacingRounds / 2);
    EXPECT_GE(endings[kResultOK], 1);
}

TEST_F(JobControl, EightEncodesAtOnceEachWriteTheirOwnRange)
{
    constexpr double kSecondsPerFrame = 0.04;
    std::list<Job> jobs;
    std::string playlist = "ffconcat version 1.0\n";
    std::vector<int> expected;
    for (int first = 0; first < 8; ++first) {
        // Paused, so that none can end before the last has begun.
        const std::string name = std::to_string(first) + ".mp4";
        StartPaused(jobs.emplace_back(MakeEncoder(source)), WorkPath(name), first * kSecondsPerFrame);
        playlist += "file " + name + '\n';
        for (std::size_t frame = first; frame < kFrames; ++frame)
            expected.push_back(static_cast<int>(frame));
    }

    for (Job& job : jobs)
        job.encoder->TogglePause();
    for (Job& job : jobs)
        ASSERT_EQ(job.Wait(), kResultOK);
    EXPECT_EQ(DecodeFrameNumbers(WriteFile(WorkPath("all.ffconcat"), playlist)), expected);
}

TEST_F(JobControl, TwoHundredEncodesInARowLeaveMemoryThreadsAndDescriptorsFlat)
{
    // Opening an H.264 codec costs many times what the rest of a short job does, so few of the jobs need one.
    const auto plain = OpenSource(MakeNumbered(
        "plain.avi", {.seconds = 0.08, .options = "-c:v rawvideo -pix_fmt yuv420p -c:a pcm_s16le"}));
    const std::pair movie(RQ::kFileTypeH264, "out.mp4");
    const std::pair sound(RQ::kFileTypeWave, "out.wav");
    const std::pair still(RQ::kFileTypeTIFF, "out.tif");
    const std::array turns{movie, sound, still, sound, still};

    const auto threads = CountEntries("/proc/self/task");
    const auto descriptors = CountEntries("/proc/self/fd");
    const auto heapAfter = [&](int inEncodes) {
        for (int index = 0; index < inEncodes; ++index) {
            const auto& [fileType, name] = turns[index % turns.size()];
            EXPECT_EQ(Job(MakeEncoder(plain, fileType)).Run(WorkPath(name)), kResultOK);
        }
        // A thread that is still on its way out has not given its cached blocks back yet.
        EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") <= threads; }));
        return mallinfo2().uordblks;
    };

    // The first ones fill the codecs' tables. Under the address sanitizer its leak check takes over.
    const std::size_t warmedUp = heapAfter(20);
    EXPECT_LT(heapAfter(180), warmedUp + 32 * 1024);
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
}

} // namespace
} // namespace Ortiva
