/*
 * Answers and changes the preset lists of one exporter module. User presets and the placeholder go
 * through the handler, while system presets are gathered from the system folders, with a filter
 * built on the handler. Operations that reach the handler do so under mLock, and changes to the
 * user list are announced through a station that listeners join.
 */
#include "PresetManager.h"

#include "ExporterKey.h"
#include "PresetFilter.h"

#include <ortiva/Results.h>

#include <host/foundation/Files.h>

namespace Ortiva {

PresetManager::PresetManager(std::vector<std::u16string> inSystemFolders,
                             std::unique_ptr<AbstractPresetHandler> inHandler,
                             InterfaceRef<RQ::IExporterModule> inModule)
    : mHandler(std::move(inHandler)), mSystemFolders(std::move(inSystemFolders)), mModule(std::move(inModule))
{}

PresetList PresetManager::GetUserPresets()
{
    const std::lock_guard lock(mLock);
    return Handler().GetUserPresets(mModule);
}

PresetList PresetManager::GetSystemPresets()
{
    const std::lock_guard lock(mLock);
    // The filter needs a handler, so even the system list throws when the manager has none.
    FilterSystemPresets filter(Handler());
    return FileBasedPresetHandler::GetPresets(mModule, mSystemFolders, &filter, PresetType::kSystem,
                                              /*inRecursive=*/false, /*inUseSystemCache=*/true);
}

ProxyPresetList PresetManager::GetUserProxyPresets()
{
    const std::lock_guard lock(mLock);
    // Each proxy pairs a preset that is already loaded with a default File, so the proxy's File
    // does not tell where the preset is stored.
    ProxyPresetList proxies;
    for (const InterfaceRef<IPreset>& preset : GetUserPresets())
        proxies.emplace_back(preset, tzacore::filesupport::File());
    return proxies;
}

ProxyPresetList PresetManager::GetSystemProxyPresets()
{
    const std::lock_guard lock(mLock);
    FilterSystemPresets filter(Handler());
    return FileBasedPresetHandler::GetPresetProxyList(mModule, mSystemFolders, &filter, PresetType::kSystem,
                                                      /*inRecursive=*/false, /*inUseSystemCache=*/true);
}

Result PresetManager::SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                       const std::u16string& inComments, bool inOverwrite)
{
    const std::lock_guard lock(mLock);
    const Result result = Handler().SaveAsUserPreset(inPreset, inName, inComments, inOverwrite);
    if (Succeeded(result))
        BroadcastListChanged(*inPreset);
    return result;
}

Result PresetManager::DeleteUserPresets(PresetList inPresets)
{
    const std::lock_guard lock(mLock);
    // Keeps the first failure, while the loop still tries the remaining presets. With the results
    // success, failure A, failure B, the answer is A. An empty list answers kResultOK and
    // announces nothing.
    Result answer = kResultOK;
    Result latest = kResultOK;
    for (const InterfaceRef<IPreset>& preset : inPresets) {
        latest = Handler().DeleteUserPreset(preset);
        if (Succeeded(answer))
            answer = latest;
    }
    if (!inPresets.empty() && Succeeded(latest))
        BroadcastListChanged(*inPresets.front());
    return answer;
}

Result PresetManager::DeleteUserPreset(const InterfaceRef<IPreset>& inPreset)
{
    // Takes no lock itself, since DeleteUserPresets does.
    return DeleteUserPresets({inPreset});
}

void PresetManager::AddListener(ZUL::Listener* inListener)
{
    // Listeners join the station, not this manager, so they also hear what other managers
    // broadcast on the same station.
    ZUL::StationUtils::AddListener(mStation->GetStationID(), inListener);
}

void PresetManager::RemoveListener(ZUL::Listener* inListener)
{
    // Without the lock: this waits for the listener, which may be calling this manager on another thread.
    ZUL::StationUtils::RemoveListener(mStation->GetStationID(), inListener);
}

InterfaceRef<IPreset> PresetManager::GetPlaceHolderPreset()
{
    const std::lock_guard lock(mLock);
    const InterfaceRef<IPreset> preset = Handler().GetPlaceHolderPreset();
    // A placeholder that belongs to another exporter is answered as null.
    return preset && ExporterKey::OfPreset(*preset) == ExporterKey::OfModule(*mModule) ? preset : nullptr;
}

Result PresetManager::SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset)
{
    const std::lock_guard lock(mLock);
    return Handler().SavePlaceHolderPreset(inPreset);
}

AbstractPresetHandler& PresetManager::Handler() const
{
    if (!mHandler)
        throw ZUL::NullInterfaceException();
    return *mHandler;
}

void PresetManager::BroadcastListChanged(const IPreset& inPreset) const
{
    // The two ids let a listener tell which exporter's list changed.
    const PresetListChangedMessage message(inPreset.GetExporterClassID(), inPreset.GetExporterFileType());
    ZUL::StationUtils::BroadcastMessage(mStation->GetStationID(), message);
}

} // namespace Ortiva
