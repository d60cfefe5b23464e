#include "SystemPresetCache.h"

#include "PresetFiles.h"
#include "PresetFilter.h"
#include "TimeStamps.h"
#include "VisitedFolders.h"

#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <optional>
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

/// One key for every spelling of a folder: absolute, with links resolved.
std::u16string CanonicalFolder(const std::u16string& inFolder)
{
    return ZUL::PathUtils::ToNormalizedPath(inFolder);
}

/// The same facts, with no preset attached.
ProxyPreset RecordAt(const ProxyPreset& inProxy, const std::u16string& inPath)
{
    return {inProxy.GetPresetName(),       inProxy.GetUniqueID(), inProxy.GetExporterClassID(),
            inProxy.GetExporterFileType(), /*inPreset=*/nullptr,  inPath,
            inProxy.GetCachedTimeStamp()};
}

void DetachPreset(ProxiesByPath& ioProxies, const Guid& inPresetID)
{
    for (auto& [path, proxy] : ioProxies) {
        if (proxy.GetUniqueID() == inPresetID)
            proxy = RecordAt(proxy, path);
    }
}

/// The path of a stored record's file in the folder's canonical path; none for a record whose file lies in
/// another folder, which only damage puts there. Most records were stored under the folder's own spelling,
/// so only the others cost a look at the disk.
std::optional<std::u16string> PathInFolder(const std::u16string& inStoredPath, const Dir& inStoredFolder,
                                           const std::u16string& inFolder)
{
    const File file(inStoredPath);
    const Dir parent = file.Parent();
    if (parent.FullPath() != inStoredFolder.FullPath() && CanonicalFolder(parent.FullPath()) != inFolder)
        return std::nullopt;
    std::u16string_view name = file.FullPath();
    name.remove_prefix(name.rfind(u'/') + 1);
    return File(Dir(inFolder), name).FullPath();
}

/// Files a stored folder's records under their paths in its canonical path, so that all spellings of a folder
/// give one record of each file; the first stays. Answers whether any record was moved or dropped.
bool FileInFolder(const ProxiesByPath& inStored, const std::u16string& inStoredFolder,
                  const std::u16string& inFolder, ProxiesByPath& ioProxies)
{
    bool changed = false;
    for (const auto& [storedPath, proxy] : inStored) {
        const std::optional<std::u16string> path = PathInFolder(storedPath, Dir(inStoredFolder), inFolder);
        changed |= path != storedPath;
        if (path)
            ioProxies.try_emplace(*path, RecordAt(proxy, *path));
    }
    return changed;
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
        DropWhatIsGone();
        if (mProxiesChanged)
            SavePresetCacheFile(*mProxiesByFolder);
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
    ProxyPresetList proxies;
    for (const auto& [path, proxy] : RefreshProxies(inFolder)) {
        if (ExporterKey::OfPreset(proxy) == exporter)
            proxies.push_back(proxy);
    }
    return proxies;
}

/// Each spelling of a folder, and each folder that is gone, was a change to the file that has been read.
ProxiesByFolder& SystemPresetCache::Proxies()
{
    if (mProxiesByFolder)
        return *mProxiesByFolder;
    mProxiesByFolder.emplace();
    for (const auto& [folder, proxies] : LoadPresetCacheFile()) {
        const std::u16string canonical = CanonicalFolder(folder);
        const bool exists = Dir(canonical).Exists();
        mProxiesChanged |= canonical != folder || !exists;
        if (exists)
            mProxiesChanged |= FileInFolder(proxies, folder, canonical, (*mProxiesByFolder)[canonical]);
    }
    return *mProxiesByFolder;
}

/// A record is current while its file keeps the time that it has. PresetCache.xml stores no more of a file's
/// version than that; a file put back with an earlier time has changed too.
const ProxiesByPath& SystemPresetCache::RefreshProxies(const std::u16string& inFolder)
{
    const std::u16string folder = CanonicalFolder(inFolder);
    auto entry = Proxies().extract(folder);
    ProxiesByPath known = entry ? std::move(entry.mapped()) : ProxiesByPath();
    ProxiesByPath current;
    // The files come in the order of their paths, so each record goes at the end.
    for (const File& file : Dir(folder).Files()) {
        if (!IsPresetFile(file))
            continue;
        // Taken before the file is read: a change during the read leaves the record older than the file.
        const TimeStamp time = GetTimeStamp(file);
        auto record = known.extract(file.FullPath());
        if (record && record.mapped().GetCachedTimeStamp() == time) {
            current.insert(current.end(), std::move(record));
            continue;
        }
        const InterfaceRef<IPreset> preset = FileBasedPresetHandler::ReadPresetFromFile(file.FullPath());
        mProxiesChanged |= record || preset;
        if (preset)
            current.try_emplace(current.end(), file.FullPath(), preset->GetPresetName(),
                                preset->GetPresetID(), preset->GetExporterClassID(),
                                preset->GetExporterFileType(), preset, file.FullPath(), time);
    }
    mProxiesChanged |= !known.empty();
    // No entry for a folder without presets, so that one that is gone leaves nothing behind.
    static const ProxiesByPath kNone;
    if (current.empty())
        return kNone;
    return (*mProxiesByFolder)[folder] = std::move(current);
}

void SystemPresetCache::DropWhatIsGone()
{
    if (!mProxiesByFolder)
        return;
    for (auto folder = mProxiesByFolder->begin(); folder != mProxiesByFolder->end();) {
        mProxiesChanged |= std::erase_if(folder->second, [](const auto& inRecord) {
                               const File file(inRecord.first);
                               return !file.Exists() || !IsPresetFile(file);
                           }) > 0;
        folder = folder->second.empty() ? mProxiesByFolder->erase(folder) : std::next(folder);
    }
}

void SystemPresetCache::ForgetPreset(const InterfaceRef<IPreset>& inPreset)
{
    mPathCache.Forget(inPreset);

    const std::lock_guard lock(mListLock);
    for (auto& [key, presets] : mPresetsByExporter)
        ReplaceFromFile(presets, inPreset);
    if (mProxiesByFolder) {
        for (auto& [folder, proxies] : *mProxiesByFolder)
            DetachPreset(proxies, inPreset->GetPresetID());
    }
}

} // namespace Ortiva
