#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/EncoderTypes.h>
#include <ortiva/Module.h>
#include <ortiva/XMPOptions.h>

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace Ortiva {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

/// The start timecode of a job's output tells which job made it.
std::string TimecodeOf(const fs::path& inFile)
{
    return OutputOf({"exiftool", "-s3", "-StartTimecodeTimeValue", inFile});
}

std::string HourTimecode(int inHours)
{
    return "0" + std::to_string(inHours) + ":00:00:00\n";
}

/// The hidden temporary files in the work folder.
std::ptrdiff_t CountTemporaries()
{
    return std::ranges::count_if(fs::directory_iterator(WorkPath()), [](const fs::directory_entry& inEntry) {
        return inEntry.path().filename().string().starts_with('.');
    });
}

class KillingTask : public IPostEncodeTask
{
public:
    void Run(std::function<void()>) override { raise(SIGKILL); }
};

/// Where a job is killed.
enum class Kill
{
    kNever,
    kWhileEncoding,
    kAfterTheExport, ///< before any XMP is written
};

/// One job of its own library start, writing [0, 0.2) s of inSource to inOutput, labelled inHours.
void Encode(const fs::path& inSource, const fs::path& inOutput, int inHours, Kill inKill)
{
    Initialize();
    {
        Job job(MakeEncoder(OpenSource(inSource)));
        job.encoder->SetStartTimecode(TickTime::SecondsToTime(inHours * 3600));
        if (inKill == Kill::kWhileEncoding)
            job.encoder->SetProgressCallback([](float) { raise(SIGKILL); });
        if (inKill == Kill::kAfterTheExport)
            job.encoder->SetPostEncodeTask(std::make_shared<KillingTask>());
        EXPECT_EQ(job.Run(inOutput, 0, 0.2), kResultOK);
    }
    Terminate();
}

/// In a child process, which no running library has given threads.
void EncodeAndDie(const fs::path& inSource, const fs::path& inOutput, int inHours, Kill inKill)
{
    const pid_t child = fork();
    if (child == 0) {
        Encode(inSource, inOutput, inHours, inKill);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

TEST(OutputFiles, AKilledJobLeavesTheEarlierOutputWithItsOwnXMPAndTheNextJobRemovesItsTemporary)
{
    const fs::path source = MakeNumbered("source.mp4", {.seconds = 0.4});
    const fs::path output = WorkPath("out.mp4");
    Encode(source, output, 1, Kill::kNever);
    const std::string earlier = ReadFile(output);

    for (const Kill kill : {Kill::kWhileEncoding, Kill::kAfterTheExport}) {
        SCOPED_TRACE(static_cast<int>(kill));
        EncodeAndDie(source, output, 2, kill);

        EXPECT_TRUE(ReadFile(output) == earlier);
        EXPECT_EQ(TimecodeOf(output), HourTimecode(1));
        EXPECT_EQ(CountTemporaries(), 1);
    }
    Encode(source, WorkPath("other.mp4"), 3, Kill::kNever);
    EXPECT_EQ(CountTemporaries(), 0);
    EXPECT_EQ(CountEntries(WorkPath()), 3);
}

class OutputFile : public RunningModule
{
protected:
    const fs::path source = MakeNumbered("source.mp4", {.seconds = 1});
};

/// Each job starts at another frame and hour, so that the file shows whose pictures and XMP it holds.
TEST_F(OutputFile, OfEightJobsWritingOnePathIsOneJobsPicturesXMPAndSidecar)
{
    constexpr int kJobs = 8;
    const fs::path output = WorkPath("out.mp4");
    const auto instanceOf = [](const fs::path& inFile) {
        return OutputOf({"exiftool", "-s3", "-XMP:InstanceID", inFile});
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Job>> jobs;
        for (int index = 0; index < kJobs; ++index) {
            auto& job = *jobs.emplace_back(std::make_unique<Job>(MakeEncoder(OpenSource(source))));
            job.encoder->SetXMPExportOptions(GetDefaultXMPExportOptions() | kXMPExportOptionSidecar);
            // The output starts at this plus the in point.
            job.encoder->SetStartTimecode(TickTime::SecondsToTime((index + 1) * 3600) -
                                          TickTime::FrameToTime(index, tzamediatypes::kFrameRate_VideoPAL));
            ASSERT_EQ(job.Start(output, index * 0.04, index * 0.04 + 0.2), kResultOK);
        }
        for (const auto& job : jobs)
            EXPECT_EQ(job->Wait(), kResultOK);

        const int first = DecodeFrameNumbers(output).at(0);
        EXPECT_EQ(TimecodeOf(output), HourTimecode(first + 1));
        EXPECT_EQ(instanceOf(WorkPath("out.xmp")), instanceOf(output));
        EXPECT_EQ(CountEntries(WorkPath()), 3) << "the source, the output and its sidecar";
    }
}

} // namespace
} // namespace Ortiva
