/*
 * Runs exports on the host's own thread and checks pausing, aborting, releasing, shutting down and
 * failing listeners. The fixture listens to its exporter: it holds the export at its first
 * description message until Start is done, then runs a test's hook at the first progress and
 * another on completion. Two promises carry the order of events between the threads. Each promise
 * works once, so a fixture can run Start a single time.
 */
#include "MediaHost.h"

#include <host/foundation/LogFile.h>
#include <host/media/Libraries.h>
#include <host/media/VideoFrame.h>

#include <future>
#include <utility>

namespace {

using namespace Testing;
using ZUL::kResultCancelled;
using ZUL::kResultOK;

class ExportThread : public MediaHost, public ZUL::Listener
{
protected:
    // The thread has to end before the members are destroyed, since its messages use them.
    ~ExportThread() override { RQ::Dellquist::Shutdown(); }

    void Start(std::u16string_view inSeconds)
    {
        mExporter = MakeExporter(ImportBars(inSeconds), "out.mp4");
        // Both listeners are added before the export starts, so no early message is lost.
        ZUL::StationUtils::AddListener(mExporter->GetStationID(), &mLog);
        ZUL::StationUtils::AddListener(mExporter->GetStationID(), this);
        ASSERT_TRUE(mExporter->StartExport());
        mStarted.set_value();
    }

    /// Returns when the export has paused itself at its first progress.
    void StartAndPause(std::u16string_view inSeconds = u"3600")
    {
        // The hook runs on the export's thread, and mProgressed is set after it returns; when the
        // wait ends, the pause has been requested.
        mOnFirstProgress = [this] { mExporter->SetPaused(true); };
        Start(inSeconds);
        mProgressed.get_future().wait();
    }

    /// Joins the thread first, so that nothing can come later.
    std::size_t CountCompletions()
    {
        RQ::Dellquist::Shutdown();
        return mLog.All<ZUL::OperationCompleteMessage>().size();
    }

    void ReceiveMessage(const ZUL::Message& inMessage) override
    {
        // Keeps the export from getting ahead of Start, so hooks that use or release mExporter do
        // not run while StartExport is still being called.
        if (inMessage.As<ZUL::UpdateOperationDescriptionMessage>())
            mStarted.get_future().wait();
        if (inMessage.As<ZUL::UpdateOperationProgressMessage>() && mOnFirstProgress) {
            // The hook is cleared before it runs, so later progress cannot run it again or set the
            // promise twice. If the hook throws, mProgressed is never set, and a test must not
            // wait for it.
            std::exchange(mOnFirstProgress, nullptr)();
            mProgressed.set_value();
        }
        if (inMessage.As<ZUL::OperationCompleteMessage>() && mOnCompletion)
            mOnCompletion();
    }

    MessageLog mLog;
    std::function<void()> mOnFirstProgress;
    std::function<void()> mOnCompletion;
    std::promise<void> mStarted;
    std::promise<void> mProgressed;
    // Declared last and so destroyed first, while the log, hooks and promises still exist.
    ZUL::InterfaceRef<RQ::IExporter> mExporter;
};

TEST_F(ExportThread, CompletesOnceWithTheResultSetAndTheFileInPlace)
{
    // Runs inside the completion message, so the finished file must be listed and readable by
    // then.
    mOnCompletion = [this] {
        std::vector<std::u16string> files;
        EXPECT_EQ(mExporter->GetOutputFiles(files), kResultOK);
        EXPECT_EQ(DecodeFrames(WorkPath("out.mp4")).size(), 50u);
    };
    StartAndPause(u"2");
    EXPECT_TRUE(mExporter->IsPaused());
    EXPECT_TRUE(mExporter->GetCurrentFrame());
    EXPECT_FALSE(mExporter->StartExport());

    mExporter->SetPaused(false);

    EXPECT_EQ(mExporter->WaitForExport(), kResultOK);
    EXPECT_EQ(CountCompletions(), 1u);
    EXPECT_EQ(mLog.All<ZUL::UpdateOperationProgressMessage>().back().progress, 1.0f);
}

TEST_F(ExportThread, AnAbortWhilePausedCompletesOnceAndLeavesNothing)
{
    // An hour of bars cannot finish by itself in the meantime. Bars also need no source file, so
    // an empty folder means that the partial output was removed.
    StartAndPause();
    mExporter->AbortExport();

    EXPECT_EQ(mExporter->WaitForExport(), kResultCancelled);
    EXPECT_FALSE(mExporter->IsPaused());
    EXPECT_EQ(CountCompletions(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(WorkPath()));
}

TEST_F(ExportThread, ReleasingTheExporterEndsItsExport)
{
    StartAndPause();
    // The folder is checked at once, so the release must not return before the export has cleaned
    // up.
    mExporter = nullptr;

    EXPECT_TRUE(std::filesystem::is_empty(WorkPath()));
}

TEST_F(ExportThread, TheExporterCanBeReleasedOnItsOwnThread)
{
    mOnFirstProgress = [this] { mExporter = nullptr; };
    Start(u"3600");
    mProgressed.get_future().wait();

    // The count joins the thread, and therefore has to come before the check of the folder.
    EXPECT_EQ(CountCompletions(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(WorkPath()));
}

TEST_F(ExportThread, StoppingTheHostEndsAnExportEvenWhenItsListenerStopsTheHostToo)
{
    // The listener calls Shutdown on the export's thread while the test's thread is already inside
    // it; neither may wait for the other forever.
    mOnCompletion = [] { RQ::Dellquist::Shutdown(); };
    StartAndPause();

    EXPECT_EQ(CountCompletions(), 1u);
    EXPECT_EQ(mExporter->GetExportResult(), kResultCancelled);
}

TEST_F(ExportThread, AProcessCanExitDuringAnExportWithoutStoppingTheHost)
{
    // The inner parentheses keep the comma from splitting the macro's arguments. std::exit does
    // not unwind the stack, so the fixture's destructor never stops the host in the child process.
    EXPECT_EXIT((StartAndPause(), std::exit(0)), testing::ExitedWithCode(0), "");
}

TEST_F(ExportThread, AListenersExceptionIsLoggedAndTheExportGoesOn)
{
    mOnFirstProgress = [] { throw std::runtime_error("broken listener"); };
    Start(u"0.2");

    EXPECT_EQ(mExporter->WaitForExport(), kResultOK);
    EXPECT_EQ(CountCompletions(), 1u);
    EXPECT_THAT(KOV::foundation::LogFile::GetInstance().GetFile().Read().value(),
                testing::HasSubstr("broken listener"));
}

TEST_F(ExportThread, AProgressCallbackTakesThePlaceOfTheMessages)
{
    const auto exporter = MakeExporter(ImportBars(u"0.2"), "out.wav");
    // The fixture itself must not listen here: it would wait for mStarted, which Start alone sets.
    ZUL::StationUtils::AddListener(exporter->GetStationID(), &mLog);
    float progress = 0;
    exporter->SetProgressCallback([&](float inProgress) { progress = inProgress; });

    EXPECT_EQ(Export(*exporter), kResultOK);
    EXPECT_EQ(CountCompletions(), 1u);
    EXPECT_EQ(progress, 1.0f);
    EXPECT_TRUE(mLog.All<ZUL::UpdateOperationProgressMessage>().empty());
}

} // namespace
