/*
 * Gives each export job a thread and keeps the thread listed until it is joined. Start joins the
 * ended ones before it adds another. StopAll joins outside mLock, so that a listener on an ending
 * thread can still call Start.
 */
#include "export/ExportThreads.h"

#include <system_error>
#include <utility>

namespace RQ {

ExportThreads& ExportThreads::Get()
{
    static ExportThreads threads;
    return threads;
}

ExportThreads::~ExportThreads()
{
    StopAll();
    // What StopAll leaves is the calling thread's own entry, and destroying a joinable thread
    // would end the process.
    for (Entry& exitingThread : mEntries)
        exitingThread.thread.detach();
}

bool ExportThreads::Start(const std::shared_ptr<ExportJob>& inJob)
{
    const std::lock_guard lock(mLock);
    JoinEnded();
    Entry& entry = mEntries.emplace_back();
    entry.job = inJob;
    try {
        entry.thread = std::thread([job = inJob, &ended = entry.ended]() mutable {
            // The job is let go before ended is set, so that JoinEnded never waits for its
            // destructor.
            std::exchange(job, nullptr)->Run();
            ended = true;
        });
        return true;
    } catch (const std::system_error&) {
        mEntries.pop_back();
        return false;
    }
}

void ExportThreads::JoinEnded()
{
    mEntries.remove_if([](Entry& ioEntry) {
        const bool ended = ioEntry.ended;
        if (ended)
            ioEntry.thread.join();
        return ended;
    });
}

void ExportThreads::StopAll()
{
    // A listener may answer a completion by starting the next export.
    for (auto others = AbortAndTakeOthers(); !others.empty(); others = AbortAndTakeOthers()) {
        for (Entry& entry : others)
            entry.thread.join();
    }
}

std::list<ExportThreads::Entry> ExportThreads::AbortAndTakeOthers()
{
    std::list<Entry> others;
    const std::lock_guard lock(mLock);
    for (auto next = mEntries.begin(); next != mEntries.end();) {
        // Step on first, since splice moves the entry into the other list.
        const auto entry = next++;
        if (const auto job = entry->job.lock())
            job->GetControl().Abort();
        if (entry->thread.get_id() != std::this_thread::get_id())
            others.splice(others.end(), mEntries, entry);
    }
    return others;
}

} // namespace RQ
