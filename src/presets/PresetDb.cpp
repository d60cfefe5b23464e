#include "PresetDb.h"

#include "Stopwatch.h"

#include <ortiva/Results.h>

#include <host/foundation/DirectoryChangeMonitor.h>

namespace Ortiva {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

PresetDb::~PresetDb()
{
    // Waits for a message that the UI thread is delivering, so the set below is ours alone afterwards.
    ZUL::StationUtils::RemoveListener(ZUL::kStation_DirectoryChange, this);

    for (const std::u16string& folder : mWatchedFolders)
        SV::DirectoryChangeMonitor::StopMonitoringDirectory(folder);
}

bool PresetDb::Initialize()
{
    ZUL::StationUtils::AddListener(ZUL::kStation_DirectoryChange, this);
    return true;
}

Result PresetDb::AddPresetsFromFolderToDb(const std::u16string& inFolder, bool inRecursive, PresetType inType)
{
    const std::lock_guard lock(mLock);
    VisitedFolders visited;
    CacheFolder(inFolder, inRecursive, inType, visited);
    return kResultOK;
}

void PresetDb::CacheFolder(const std::u16string& inFolder, bool inRecursive, PresetType inType,
                           VisitedFolders& ioVisited)
{
    const Dir folder(inFolder);
    if (!ioVisited.Enter(folder) || IsFolderCached(inFolder))
        return;

    // Before the scan, so that every change after it is reported.
    const bool isWatched = Watch(inFolder);
    const Stopwatch stopwatch;
    for (const File& file : folder.Files())
        AddPresetFileToDb(file.FullPath(), inType);
    if (inRecursive) {
        for (const Dir& subfolder : folder.Subdirs())
            CacheFolder(subfolder.FullPath(), inRecursive, inType, ioVisited);
    }
    if (!ConsolidatePresetsDb(inFolder, /*inRecursive=*/false))
        Trace("Ortiva::ConsolidatePresetsDb Error:");
    stopwatch.TraceTimeTaken("Caching presets from folder: ", folder.FullPath());

    // Nothing would say when it changed, so its lists are read from the disk each time.
    if (!isWatched)
        return;
    ZUL::StationUtils::PostMessageToUIThread(kPresetWorkerStationID, PresetListCached(inFolder));
    mCachedFolders.Insert(inFolder);
}

Result PresetDb::AddPresetFileToDb(const std::u16string&, PresetType)
{
    return kResultOK;
}

bool PresetDb::IsFolderCached(const std::u16string& inFolder)
{
    const std::lock_guard lock(mLock);
    return mCachedFolders.Contains(inFolder);
}

// The next four have no presets to work on. They take the lock so as to answer after a scan that is under
// way.

bool PresetDb::ConsolidatePresetsDb(const std::u16string&, bool)
{
    const std::lock_guard lock(mLock);
    return false;
}

Result PresetDb::QueryPresetDb()
{
    const std::lock_guard lock(mLock);
    return ZUL::kResultNotSupported;
}

Result PresetDb::GetPresetsFromDb(std::uint32_t, std::uint32_t, const std::u16string&,
                                  const std::vector<std::u16string>&, bool, PresetIterator*)
{
    return QueryPresetDb();
}

Result PresetDb::RemovePresetFromDb(const std::u16string&)
{
    const std::lock_guard lock(mLock);
    return kResultOK;
}

void PresetDb::ReceiveMessage(const ZUL::Message& inMessage)
{
    if (const auto* const changed = inMessage.As<SV::DirectoryChangedMessage>())
        MarkModified(ZUL::PathUtils::Win::StripUNC(changed->path));
}

bool PresetDb::Watch(const std::u16string& inFolder)
{
    // Not normalized: the monitor reports the spelling that it was given, which must be found among the
    // cached.
    if (const std::error_code error = SV::DirectoryChangeMonitor::MonitorDirectory(inFolder)) {
        Trace("Ortiva could not monitor folder: ", inFolder, " (", error.message(), ")");
        return false;
    }
    mWatchedFolders.insert(inFolder);
    Trace("Ortiva requested requested for monitor folder: ", inFolder);
    return true;
}

void PresetDb::MarkModified(const std::u16string& inFolder)
{
    const std::lock_guard lock(mLock);
    if (!mCachedFolders.Erase(inFolder))
        return;
    Trace("Ortiva requested for stop monitor folder: ", inFolder);
    ZUL::StationUtils::PostMessageToUIThread(kPresetWorkerStationID, PresetListModified());
}

} // namespace Ortiva
