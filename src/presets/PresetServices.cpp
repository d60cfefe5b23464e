#include "PresetServices.h"

#include "FileBasedPresetHandlerWorker.h"
#include "PresetDb.h"
#include "Trace.h"

#include <ortiva/FileBasedPresetHandler.h>

#include <host/foundation/Debug.h>

namespace Ortiva {
namespace {

// A process that ends without Terminate destroys these in reverse, so the queue's thread ends first.
InterfaceRef<IPresetDb> gDatabase;
std::unique_ptr<ZUL::ThreadedWorkQueue> gWorkerQueue;

ZUL::ThreadedWorkQueue& GetWorkerQueue()
{
    if (!gWorkerQueue) {
        gWorkerQueue = std::make_unique<ZUL::ThreadedWorkQueue>();
        if (!gWorkerQueue->Initialize("Ortiva::FileBasedPresetHandler::WorkerQ",
                                      "FileBasedPresetHandler::WorkerQ"))
            Trace("Static Worker Queue creation failed for FileBasedPresetHandler.");
    }
    return *gWorkerQueue;
}

} // namespace

bool IsPresetDbEnabled()
{
    return tzacore::debug::GetDebugSwitch("KOV.EnablePresetDB");
}

InterfaceRef<IPresetDb> GetPresetDb()
{
    if (!gDatabase)
        gDatabase = GetPresetDbSingleton();
    return gDatabase;
}

void QueueFolderScan(std::vector<std::u16string> inFolders, PresetType inType, bool inRecursive)
{
    GetWorkerQueue().QueueRequest(ZUL::MakeComponent<FileBasedPresetHandlerWorker>(
        std::move(inFolders), inType, inRecursive, GetPresetDb()));
}

void FileBasedPresetHandler::Initialize()
{
    if (!ZUL::StationRegistry::FindStation(kPresetWorkerStationID))
        ZUL::StationRegistry::RegisterStation(kPresetWorkerStationID);
    gDatabase = GetPresetDbSingleton();
    gWorkerQueue = std::make_unique<ZUL::ThreadedWorkQueue>();
    gDatabase->Initialize();
}

void FileBasedPresetHandler::Terminate()
{
    ZUL::StationRegistry::DisposeStation(kPresetWorkerStationID);
    gDatabase = nullptr;
    if (!gWorkerQueue)
        throw ZUL::NullInterfaceException();
    gWorkerQueue->Stop();
    gWorkerQueue = nullptr;
}

void FileBasedPresetHandler::SetSystemPresetsFolder(const std::vector<std::u16string>& inFolders,
                                                    bool inRecursive)
{
    Trace("FileBasedPresetHandler::SetSystemPresetsFolder called with ", inFolders.size(), " Folders");
    if (IsPresetDbEnabled())
        QueueFolderScan(inFolders, PresetType::kSystem, inRecursive);
}

} // namespace Ortiva
