#pragma once

#include "ExporterKey.h"
#include "PresetCacheFile.h"
#include "PresetPathCache.h"

#include <set>

namespace Ortiva {

/// What the process remembers of preset files, so as to read each at most once: the presets of the system
/// folders, the proxy records that PresetCache.xml carries from run to run, and the preset of each file.
/// Safe on any thread, but nobody may use it during Destroy.
class SystemPresetCache
{
public:
    /// The first call makes the cache and loads PresetCache.xml.
    static SystemPresetCache& Instance();

    /// Writes PresetCache.xml, if it can and the records changed, and destroys the cache. Records of files
    /// and folders that are gone are dropped first. Does nothing while there is none.
    static void Destroy() noexcept;

    /// The first request for a folder reads the presets of all modules, breadth first; nothing refreshes
    /// them. They are filed under the folder that was asked for, so a subfolder that was read with it is
    /// empty.
    PresetList GetPresets(const std::u16string& inFolder, const InterfaceRef<RQ::IExporterModule>& inModule,
                          bool inRecursive);

    /// In the order of their paths, which lie in the folder's canonical path. Each request compares the
    /// records with the folder's preset files: it reads the files that are new or whose time has changed, and
    /// drops the records of those that are gone.
    ProxyPresetList GetProxyPresets(const std::u16string& inFolder,
                                    const InterfaceRef<RQ::IExporterModule>& inModule);

    /// The preset of a file that is still in inVersion.
    InterfaceRef<IPreset> LookupPreset(const std::u16string& inPath,
                                       const std::optional<PresetPathCache::FileVersion>& inVersion)
    {
        return mPathCache.Lookup(inPath, inVersion);
    }

    void StorePreset(const std::u16string& inPath, const PresetPathCache::FileVersion& inVersion,
                     const InterfaceRef<IPreset>& inPreset)
    {
        mPathCache.Store(inPath, inVersion, inPreset);
    }

    /// Leaves the object to its holders: whoever asks for its file from now on gets one of their own.
    void ForgetPreset(const InterfaceRef<IPreset>& inPreset);

private:
    SystemPresetCache() = default;
    ~SystemPresetCache();

    void Walk(const std::u16string& inStartFolder, bool inRecursive);

    /// PresetCache.xml is read at the first request for proxies, since most processes make none.
    ProxiesByFolder& Proxies();
    const ProxiesByPath& RefreshProxies(const std::u16string& inFolder);
    void DropWhatIsGone();

    std::mutex mListLock; ///< guards all but the path cache, which is used while this is held
    std::map<std::pair<std::u16string, ExporterKey>, PresetList> mPresetsByExporter;
    std::set<std::u16string> mWalkedFolders;
    std::optional<ProxiesByFolder> mProxiesByFolder; ///< by canonical folder path
    bool mProxiesChanged = false;                    ///< since PresetCache.xml was read
    PresetPathCache mPathCache;
};

} // namespace Ortiva
