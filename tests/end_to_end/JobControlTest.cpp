#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <host/foundation/UIThread.h>
#include <host/media/VideoFrame.h>

#include <future>
#include <list>

#include <malloc.h>

namespace Ortiva {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

/// Has the exporter's thread pause its own job at the first progress, and waits for that.
void StartPaused(Job& ioJob, const fs::path& inOutput)
{
    std::promise<void> paused;
    ioJob.encoder->SetProgressCallback([&, isFirst = true](float) mutable {
        if (std::exchange(isFirst, false)) {
            ioJob.encoder->TogglePause();
            paused.set_value();
        }
    });
    ASSERT_EQ(ioJob.Start(inOutput), kResultOK);
    paused.get_future().wait();
}

class JobControl : public RunningModule
{
protected:
    static constexpr std::size_t kFrames = 100;

    const InterfaceRef<CV::ISequence> source = OpenSource(MakeNumbered("source.mp4", {.seconds = 4}));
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
    constexpr std::size_t kRounds = 24;
    Job job(MakeEncoder(source));
    for (std::size_t round = 0; round < kRounds; ++round) {
        const auto progressSoFar = [&] { return job.All<ZUL::UpdateOperationProgressMessage>().size(); };
        const std::size_t moment = progressSoFar() + round % 6;
        ASSERT_EQ(job.Start(output, 0, 0.4), kResultOK);
        ASSERT_TRUE(Eventually([&] { return progressSoFar() >= moment || ZUL::PumpUIThread(); }));

        for (std::size_t toggle = 0; toggle < round % 4; ++toggle)
            job.encoder->TogglePause();
        job.encoder->AbortEncode();
        const Result result = job.Wait();
        EXPECT_TRUE(result == kResultCancelled || DecodeFrames(output).size() == 10) << result;
    }
    ZUL::PumpUIThread();
    EXPECT_EQ(job.Completions(), kRounds);
    EXPECT_EQ(CountEntries(output.parent_path()), 1);
}

TEST_F(JobControl, EightEncodesAtOnceEachWriteTheirOwnRange)
{
    const auto outputOf = [](int inIndex) { return WorkPath(std::to_string(inIndex) + ".mp4"); };
    std::list<Job> jobs;
    for (int index = 0; index < 8; ++index)
        ASSERT_EQ(jobs.emplace_back(MakeEncoder(source)).Start(outputOf(index), index * 0.2), kResultOK);

    for (int index = 0; Job & job : jobs) {
        ASSERT_EQ(job.Wait(), kResultOK);
        const std::vector<int> frames = DecodeFrameNumbers(outputOf(index));
        EXPECT_EQ(frames.size(), kFrames - index * 5);
        EXPECT_EQ(frames.front(), index * 5);
        ++index;
    }
}

TEST_F(JobControl, TwoHundredEncodesInARowLeaveMemoryThreadsAndDescriptorsFlat)
{
    const auto threads = CountEntries("/proc/self/task");
    const auto descriptors = CountEntries("/proc/self/fd");
    const auto heapAfter = [&](int inEncodes) {
        for (int index = 0; index < inEncodes; ++index)
            EXPECT_EQ(Job(MakeEncoder(source)).Run(output, 0, 0.08), kResultOK);
        // A thread that is still on its way out has not given its cached blocks back yet.
        EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") <= threads; }));
        return mallinfo2().uordblks;
    };

    // The first ones fill the codecs' tables. Under the address sanitizer its leak check takes over.
    const std::size_t warmedUp = heapAfter(20);
    EXPECT_LT(heapAfter(180), warmedUp + 64 * 1024);
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
}

} // namespace
} // namespace Ortiva
