#include "Job.h"

#include "Failure.h"

#include <ortiva/Results.h>

#include <host/foundation/UIThread.h>

#include <atomic>
#include <csignal>
#include <iostream>

#include <unistd.h>

using namespace Ortiva;

namespace {

constexpr std::chrono::milliseconds kRefreshInterval(50);

std::atomic<bool> gInterrupted = false;
/// A signal came while the job ran: once the job has ended whole, the program ends as soon as it has said so.
std::atomic<bool> gWasInterrupted = false;

/// Hears the progress on the exporter's thread, and the completion on this one.
class JobWatcher : public ZUL::Listener
{
public:
    explicit JobWatcher(IEncoder& ioEncoder) : mEncoder(ioEncoder) { mEncoder.AddListener(this); }
    ~JobWatcher() override { mEncoder.RemoveListener(this); }

    void ReceiveMessage(const ZUL::Message& inMessage) override
    {
        if (const auto* const update = inMessage.As<ZUL::UpdateOperationProgressMessage>())
            mProgress = update->progress;
        else if (inMessage.As<ZUL::OperationCompleteMessage>())
            mIsComplete = true;
    }

    float GetProgress() const { return mProgress; }
    bool IsComplete() const { return mIsComplete; }

private:
    IEncoder& mEncoder;
    std::atomic<float> mProgress = 0;
    bool mIsComplete = false;
};

/// Draws nothing unless standard error is a terminal, and clears its line at the end.
class ProgressBar
{
public:
    ~ProgressBar() { Draw(""); }

    void Show(float inProgress) const
    {
        std::string bar(static_cast<std::size_t>(inProgress * kWidth), '#');
        bar.resize(kWidth, '.');
        Draw('[' + bar + "] " + std::to_string(static_cast<int>(inProgress * 100)) + '%');
    }

private:
    static constexpr std::size_t kWidth = 40;

    void Draw(const std::string& inLine) const
    {
        if (mIsOnTerminal)
            std::cerr << '\r' + inLine + "\x1B[K";
    }

    const bool mIsOnTerminal = isatty(STDERR_FILENO) != 0;
};

/// While a job runs, Ctrl-C and SIGTERM abort it. Once it has ended whole, nothing is left that they could
/// spoil, and they end the program at once with exit code 0, also while the messaging library waits at the
/// end for a peer that does not read. After a failed job they end it as they always do.
class SignalsAbort
{
public:
    SignalsAbort()
    {
        Handle([](int) {
            gInterrupted = true;
            gWasInterrupted = true;
        });
    }

    ~SignalsAbort() { Handle(mIsWhole ? EndWhole : SIG_DFL); }

    SignalsAbort(const SignalsAbort&) = delete;
    SignalsAbort& operator=(const SignalsAbort&) = delete;

    void SetWhole(bool inIsWhole) { mIsWhole = inIsWhole; }

    static void EndWhole(int) { _exit(kExitDone); }

private:
    static void Handle(void (*inHandler)(int))
    {
        for (const int signal : {SIGINT, SIGTERM})
            std::signal(signal, inHandler);
    }

    bool mIsWhole = false;
};

} // namespace

Result RunJob(IEncoder& ioEncoder, const std::u16string& inPath, TickTime inStart, TickTime inEnd)
{
    SignalsAbort signals;
    JobWatcher watcher(ioEncoder);
    if (Failed(ioEncoder.StartEncode(inPath, inStart, inEnd)))
        return ioEncoder.GetEncodeResult();
    std::cout << "Encoding..." << std::endl;

    const ProgressBar bar;
    while (!watcher.IsComplete()) {
        if (gInterrupted.exchange(false))
            ioEncoder.AbortEncode();
        bar.Show(watcher.GetProgress());
        ZUL::PumpUIThread(kRefreshInterval);
    }
    const Result result = ioEncoder.GetEncodeResult();
    signals.SetWhole(Succeeded(result));
    return result;
}

void EndIfSignalled()
{
    if (gWasInterrupted)
        SignalsAbort::EndWhole(SIGTERM);
}
