#pragma once

#include "export/ExportJob.h"

#include <list>

namespace RQ {

/// The threads of all exports. An exporter cannot own its thread, since its last reference may go on it.
/// Safe on any thread.
class ExportThreads
{
public:
    static ExportThreads& Get();

    /// Runs the job on a new thread. False when there is no thread to be had.
    bool Start(const std::shared_ptr<ExportJob>& inJob);

    /// Aborts every job and waits for its thread, except for the one that calls this.
    void StopAll();

private:
    struct Entry
    {
        std::weak_ptr<ExportJob> job;
        std::atomic<bool> ended = false;
        std::thread thread;
    };

    /// For a process that exits without having stopped the libraries.
    ~ExportThreads();

    void JoinEnded();
    std::list<Entry> AbortAndTakeOthers();

    std::mutex mLock;
    std::list<Entry> mEntries;
};

} // namespace RQ
