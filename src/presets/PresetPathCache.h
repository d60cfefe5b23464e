#pragma once

#include <ortiva/Preset.h>

#include <host/foundation/Files.h>

#include <map>
#include <mutex>

namespace Ortiva {

/// The preset that was read from or written to each file, for as long as the file stays in that version.
/// A preset stands for one file only. Safe on any thread.
class PresetPathCache
{
public:
    using FileVersion = tzacore::filesupport::FileVersion;

    /// Empty when the file is unknown or is no longer in inVersion, what the caller found on the disk
    /// (nothing for a file that is gone).
    InterfaceRef<IPreset> Lookup(std::u16string_view inPath, const std::optional<FileVersion>& inVersion);

    /// inVersion is that of the file that inPreset was read from or written to.
    void Store(std::u16string_view inPath, const FileVersion& inVersion,
               const InterfaceRef<IPreset>& inPreset);
    void Forget(const InterfaceRef<IPreset>& inPreset);

private:
    struct Entry
    {
        FileVersion version;
        InterfaceRef<IPreset> preset;
    };

    void ErasePath(const std::u16string& inNormalizedPath);
    void ErasePreset(const InterfaceRef<IPreset>& inPreset);

    std::mutex mLock;
    std::map<std::u16string, Entry> mEntries;
    std::map<const IPreset*, std::u16string> mPaths;
};

} // namespace Ortiva
