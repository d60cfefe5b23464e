/*
 * Watches folders and broadcasts a station message when one changes. Monitor maps each path to a
 * watch of a FolderWatcher, which exists only while needed. A change marks the path as due and
 * queues a call to the main thread, where Report clears the mark and broadcasts. One mutex guards
 * the map, the marks and the watcher.
 */
#include <host/foundation/DirectoryChangeMonitor.h>

#include "FolderWatcher.h"
#include "System.h"

#include <host/foundation/Station.h>
#include <host/foundation/UIThread.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace SV {
namespace {

using Watch = FolderWatcher::Watch;

class Monitor
{
public:
    std::error_code Add(const std::u16string& inPath)
    {
        std::unique_lock lock(mLock);
        std::error_code error = StartWatcher();
        const std::optional<Watch> watch = error ? std::nullopt : mWatcher->Add(inPath, error);
        if (watch) {
            const auto folder = mFolders.try_emplace(inPath, Folder{.watch = *watch}).first;
            // For a new path the exchange returns the watch just stored, which is in use, so
            // nothing is removed. For a known path that now has a different watch, the old one is
            // dropped unless another path shares it.
            RemoveUnlessShared(std::exchange(folder->second.watch, *watch));
        }
        UnlockAndEndIdleWatcher(lock);
        return error;
    }

    void Remove(const std::u16string& inPath)
    {
        std::unique_lock lock(mLock);
        if (const auto folder = mFolders.extract(inPath))
            RemoveUnlessShared(folder.mapped().watch);
        UnlockAndEndIdleWatcher(lock);
    }

private:
    struct Folder
    {
        Watch watch;
        bool reportDue = false;
    };

    std::error_code StartWatcher()
    {
        try {
            if (!mWatcher)
                mWatcher = std::make_unique<FolderWatcher>([this](Watch inWatch) { PostReports(inWatch); });
            return {};
        } catch (const std::system_error& inError) {
            return inError.code();
        }
    }

    void UnlockAndEndIdleWatcher(std::unique_lock<std::mutex>& ioLock)
    {
        // The idle watcher is moved out under the lock but destroyed at the end of this function,
        // after unlocking. Its callback takes mLock, so a destructor that waited for the callback
        // under the lock would deadlock.
        const std::unique_ptr<FolderWatcher> idle = mFolders.empty() ? std::move(mWatcher) : nullptr;
        ioLock.unlock();
    }

    void RemoveUnlessShared(Watch inWatch)
    {
        const auto usesWatch = [inWatch](const auto& inEntry) { return inEntry.second.watch == inWatch; };
        if (std::none_of(mFolders.begin(), mFolders.end(), usesWatch))
            mWatcher->Remove(inWatch);
    }

    void PostReports(Watch inWatch)
    {
        const std::lock_guard lock(mLock);
        for (auto& [path, folder] : mFolders) {
            const bool changed = inWatch == folder.watch || inWatch == FolderWatcher::kAllWatches;
            // While a report is due, further changes to the path queue nothing more. The path is
            // copied because the entry may be gone when the call runs.
            if (changed && !std::exchange(folder.reportDue, true))
                ZUL::AsyncCallFromMainThread([this, changedPath = path] { Report(changedPath); });
        }
    }

    void Report(const std::u16string& inPath)
    {
        std::unique_lock lock(mLock);
        const auto folder = mFolders.find(inPath);
        // The mark is cleared before broadcasting, so a change during the broadcast queues a new
        // report. A path no longer monitored is skipped.
        if (folder == mFolders.end() || !std::exchange(folder->second.reportDue, false))
            return;
        // Unlocked first, so that listeners may start or stop monitoring from within the message.
        lock.unlock();
        ZUL::StationUtils::BroadcastMessage(ZUL::kStation_DirectoryChange, DirectoryChangedMessage(inPath));
    }

    std::mutex mLock;
    std::map<std::u16string, Folder> mFolders;
    std::unique_ptr<FolderWatcher> mWatcher;
};

} // namespace

std::error_code DirectoryChangeMonitor::MonitorDirectory(std::u16string_view inPath)
{
    return tzacore::system::Immortal<Monitor>().Add(std::u16string(inPath));
}

void DirectoryChangeMonitor::StopMonitoringDirectory(std::u16string_view inPath)
{
    tzacore::system::Immortal<Monitor>().Remove(std::u16string(inPath));
}

} // namespace SV
