#pragma once

#include <ortiva/Preset.h>

#include <host/foundation/Files.h>

#include <map>
#include <mutex>

namespace Ortiva {

/// The preset that was read from or written to each file, for as long as the file's time stays the same.
/// A preset stands for one file only. Safe on any thread.
class PresetPathCache
{
public:
    /// Empty when the file is unknown or has changed.
    InterfaceRef<IPreset> Lookup(std::u16string_view inPath);

    /// Does nothing for a file that does not exist.
    void Store(std::u16string_view inPath, const InterfaceRef<IPreset>& inPreset);
    void Forget(const InterfaceRef<IPreset>& inPreset);

private:
    struct Entry
    {
        tzacore::filesupport::FileTime modified;
        InterfaceRef<IPreset> preset;
    };

    void ErasePath(const std::u16string& inNormalizedPath);
    void ErasePreset(const InterfaceRef<IPreset>& inPreset);

    std::mutex mLock;
    std::map<std::u16string, Entry> mEntries;
    std::map<const IPreset*, std::u16string> mPaths;
};

} // namespace Ortiva
