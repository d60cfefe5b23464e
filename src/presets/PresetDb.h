#pragma once

#include "CachedFolderSet.h"
#include "StaticSingleton.h"
#include "VisitedFolders.h"

#include <ortiva/PresetDb.h>

#include <host/foundation/Station.h>

namespace Ortiva {

/// A folder is cached on whichever thread asks. Its watch starts before its scan and goes on until the
/// database is destroyed; a folder that cannot be watched is scanned but not cached.
class PresetDb final : public StaticSingleton<PresetDb, IPresetDb>, private ZUL::Listener
{
public:
    ~PresetDb() override;

    bool Initialize() override;
    bool IsReady() override { return true; }
    Result AddPresetsFromFolderToDb(const std::u16string& inFolder, bool inRecursive,
                                    PresetType inType) override;
    Result AddPresetFileToDb(const std::u16string& inFilePath, PresetType inType) override;
    bool IsFolderCached(const std::u16string& inFolder) override;
    bool ConsolidatePresetsDb(const std::u16string& inFolder, bool inRecursive) override;
    Result QueryPresetDb() override;
    Result GetPresetsFromDb(std::uint32_t inExporterClassID, std::uint32_t inExporterFileType,
                            const std::u16string& inNamePattern, const std::vector<std::u16string>& inFolders,
                            bool inRecursive, PresetIterator* inIterator) override;
    Result RemovePresetFromDb(const std::u16string& inPresetID) override;

private:
    void ReceiveMessage(const ZUL::Message& inMessage) override;

    void CacheFolder(const std::u16string& inFolder, bool inRecursive, PresetType inType,
                     VisitedFolders& ioVisited);
    /// False, and traced with the reason, when the folder cannot be watched.
    bool Watch(const std::u16string& inFolder);
    void MarkModified(const std::u16string& inFolder);

    ZUL::CriticalSection mLock;
    CachedFolderSet mCachedFolders;
    std::set<std::u16string> mWatchedFolders;
};

inline constexpr auto GetPresetDbSingleton = &PresetDb::Get;

} // namespace Ortiva
