#pragma once

#include <host/codec/Export.h>
#include <host/foundation/Station.h>

#include <thread>

namespace RQ {

/// All that an export needs, as plain records: the export's thread never touches the model or the exporter.
struct ExportOrder
{
    Codec::RenderPlan plan;
    Codec::ExportSettings settings;
    ZUL::ImmutableString station;
    Codec::ProgressCallback onProgress; ///< when empty, progress is broadcast
};

/// One run of an export. The exporter and the thread share it, so that either may go first.
/// Safe on any thread.
class ExportJob
{
public:
    explicit ExportJob(ExportOrder inOrder) : mOrder(std::move(inOrder)) {}

    /// Exports on this thread, keeps the outcome and then broadcasts the completion. Call it once.
    void Run();

    Codec::ExportControl& GetControl() { return mControl; }

    /// Ends a running export, or drops the files of an ended one that still wait for their names: until
    /// they have them the export is not done. Too late once NameFiles has begun.
    void Abort();

    /// True until the files are closed.
    bool IsRunning() const;

    /// Nothing while it is running.
    std::optional<Codec::ExportResult> GetOutcome() const;

    /// Gives the files of an outcome that left them unnamed their names; a failure becomes the outcome. After
    /// an abort they are removed instead, and the answer is kResultCancelled.
    ZUL::Result NameFiles();

    /// Returns when it no longer runs; at once inside a listener, which would otherwise wait for itself.
    void Wait() const;

    /// Removes the files of an outcome that still wait for their names, which makes it kResultCancelled: for
    /// an exporter that goes, after which no one can name them. The thread may hold the job a moment longer.
    void DropUnnamedFiles();

private:
    Codec::ExportResult Export();
    void ReportProgress(float inProgress) const;
    void Broadcast(const ZUL::Message& inMessage) const;
    void CancelOutcome();
    [[nodiscard]] std::shared_ptr<Codec::UnnamedFiles> CancelAndTakeUnnamed();

    const ExportOrder mOrder;
    Codec::ExportControl mControl;
    std::atomic<std::thread::id> mThread{std::thread::id()};

    mutable std::mutex mLock;
    mutable std::condition_variable mEnded;
    std::optional<Codec::ExportResult> mOutcome;
    bool mIsAborted =
        false; ///< before the outcome; under mLock, so that an abort and the naming never both win
};

} // namespace RQ
