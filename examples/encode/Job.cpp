#include "Job.h"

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

} // namespace

Result RunJob(IEncoder& ioEncoder, const std::u16string& inPath, TickTime inStart, TickTime inEnd)
{
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { gInterrupted = true; });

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
    return ioEncoder.GetEncodeResult();
}
