#include "PresetPathCache.h"

#include <host/foundation/PathUtils.h>

namespace Ortiva {

using ZUL::PathUtils::ToNormalizedPath;

InterfaceRef<IPreset> PresetPathCache::Lookup(std::u16string_view inPath,
                                              const std::optional<FileVersion>& inVersion)
{
    const std::u16string path = ToNormalizedPath(inPath);
    const std::lock_guard lock(mLock);
    if (const auto entry = mEntries.find(path); entry != mEntries.end() && entry->second.version == inVersion)
        return entry->second.preset;
    ErasePath(path);
    return nullptr;
}

void PresetPathCache::Store(std::u16string_view inPath, const FileVersion& inVersion,
                            const InterfaceRef<IPreset>& inPreset)
{
    const std::u16string path = ToNormalizedPath(inPath);
    const std::lock_guard lock(mLock);
    ErasePath(path);
    ErasePreset(inPreset);
    mEntries.emplace(path, Entry{.version = inVersion, .preset = inPreset});
    mPaths.emplace(inPreset.Get(), path);
}

void PresetPathCache::Forget(const InterfaceRef<IPreset>& inPreset)
{
    const std::lock_guard lock(mLock);
    ErasePreset(inPreset);
}

void PresetPathCache::ErasePath(const std::u16string& inNormalizedPath)
{
    if (const auto entry = mEntries.extract(inNormalizedPath))
        mPaths.erase(entry.mapped().preset.Get());
}

void PresetPathCache::ErasePreset(const InterfaceRef<IPreset>& inPreset)
{
    if (const auto path = mPaths.extract(inPreset.Get()))
        mEntries.erase(path.mapped());
}

} // namespace Ortiva
