#include "SystemPresetCache.h"

#include "PresetFilter.h"
#include "TimeStamps.h"
#include "VisitedFolders.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace Ortiva {
namespace {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

std::mutex gInstanceLock;

/// Not owned by a static: a process that ends without the library's stop writes no file on its way out.
SystemPresetCache* gInstance = nullptr;

PresetList ReadAllPresets(const Dir& inFolder)
{
    GenericFilter everything;
    return FileBasedPresetHandler::GetPresets(/*inModule=*/nullptr, inFolder.FullPath(), &everything,
                                              PresetType::kSystem, /*inRecursive=*/false,
                                              /*inUseSystemCache=*/false);
}

void ReplaceFromFile(PresetList& ioPresets, const InterfaceRef<IPreset>& inPreset)
{
    const auto isThePreset = [&](const InterfaceRef<IPreset>& inListed) {
        return inListed.Get() == inPreset.Get();
    };
    if (std::ranges::none_of(ioPresets, isThePreset))
        return;
    const std::u16string path = ZUL::Require<IPresetPrivate>(inPreset)->GetPresetFilePath();
    const InterfaceRef<IPreset> fresh = FileBasedPresetHandler::ReadPresetFromFile(path);
    if (fresh)
        ZUL::Require<IPresetPrivate>(fresh)->SetPresetFilePath(path);
    std::ranges::replace_if(ioPresets, isThePreset, fresh);
    std::erase(ioPresets, nullptr);
}

void DetachPreset(ProxiesByPath& ioProxies, const Guid& inPresetID)
{
    for (auto& [path, proxy] : ioProxies) {
        if (proxy.GetUniqueID() == inPresetID)
            proxy = ProxyPreset(proxy.GetPresetName(), inPresetID, proxy.GetExporterClassID(),
                                proxy.GetExporterFileType(), /*inPreset=*/nullptr, path,
                                proxy.GetCachedTimeStamp());
    }
}

} // namespace

SystemPresetCache& SystemPresetCache::Instance()
{
    const std::lock_guard lock(gInstanceLock);
    if (!gInstance)
        gInstance = new SystemPresetCache;
    return *gInstance;
}

void SystemPresetCache::Destroy() noexcept
{
    const std::lock_guard lock(gInstanceLock);
    delete std::exchange(gInstance, nullptr);
}

SystemPresetCache::~SystemPresetCache()
{
    try {
        SavePresetCacheFile(mProxiesByFolder);
    } catch (const std::exception&) {
        // Nothing is lost: the next run reads the folders again.
    }
}

PresetList SystemPresetCache::GetPresets(const std::u16string& inFolder,
                                         const InterfaceRef<RQ::IExporterModule>& inModule, bool inRecursive)
{
    const std::pair key(inFolder, ExporterKey::OfModule(*inModule));
    const std::lock_guard lock(mListLock);
    if (!mPresetsByExporter.contains(key) && !mWalkedFolders.contains(Dir(inFolder).FullPath()))
        Walk(inFolder, inRecursive);
    return mPresetsByExporter[key];
}

void SystemPresetCache::Walk(const std::u16string& inStartFolder, bool inRecursive)
{
    VisitedFolders visited;
    for (std::queue<Dir> folders({Dir(inStartFolder)}); !folders.empty(); folders.pop()) {
        const Dir& folder = folders.front();
        if (!visited.Enter(folder))
            continue;
        for (const InterfaceRef<IPreset>& preset : ReadAllPresets(folder))
            mPresetsByExporter[{inStartFolder, ExporterKey::OfPreset(*preset)}].push_back(preset);
        mWalkedFolders.insert(folder.FullPath());
        if (inRecursive) {
            for (const Dir& subfolder : folder.Subdirs())
                folders.push(subfolder);
        }
    }
}

ProxyPresetList SystemPresetCache::GetProxyPresets(const std::u16string& inFolder,
                                                   const InterfaceRef<RQ::IExporterModule>& inModule)
{
    const ExporterKey exporter = ExporterKey::OfModule(*inModule);
    const std::lock_guard lock(mListLock);
    if (mRefreshedFolders.insert(inFolder).second)
        RefreshProxies(inFolder);

    ProxyPresetList proxies;
    for (const auto& [path, proxy] : mProxiesByFolder[inFolder]) {
        if (ExporterKey::OfPreset(proxy) == exporter)
            proxies.push_back(proxy);
    }
    return proxies;
}

/// A record is current while its file keeps the time that it has. PresetCache.xml stores no more of a file's
/// version than that; a file put back with an earlier time has changed too.
void SystemPresetCache::RefreshProxies(const std::u16string& inFolder)
{
    ProxiesByPath& proxies = mProxiesByFolder[inFolder];
    ProxiesByPath known = std::exchange(proxies, {});
    // The files come in the order of their paths, so each record goes at the end.
    for (const File& file : Dir(inFolder).Files()) {
        // Taken before the file is read: a change during the read leaves the record older than the file.
        const TimeStamp time = GetTimeStamp(file);
        auto record = known.extract(file.FullPath());
        if (record && record.mapped().GetCachedTimeStamp() == time)
            proxies.insert(proxies.end(), std::move(record));
        else if (const InterfaceRef<IPreset> preset =
                     FileBasedPresetHandler::ReadPresetFromFile(file.FullPath()))
            proxies.try_emplace(proxies.end(), file.FullPath(), preset->GetPresetName(),
                                preset->GetPresetID(), preset->GetExporterClassID(),
                                preset->GetExporterFileType(), preset, file.FullPath(), time);
    }
}

void SystemPresetCache::ForgetPreset(const InterfaceRef<IPreset>& inPreset)
{
    mPathCache.Forget(inPreset);

    const std::lock_guard lock(mListLock);
    for (auto& [key, presets] : mPresetsByExporter)
        ReplaceFromFile(presets, inPreset);
    for (auto& [folder, proxies] : mProxiesByFolder)
        DetachPreset(proxies, inPreset->GetPresetID());
}

} // namespace Ortiva
