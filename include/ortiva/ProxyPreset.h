#pragma once

#include <ortiva/Preset.h>

#include <chrono>

namespace tzacore::filesupport {
class File;
}

namespace Ortiva {

/// A file's modification time, in UTC.
using TimeStamp = std::chrono::sys_time<std::chrono::microseconds>;

/// Later than every real time, so that a record without a time counts as current.
inline constexpr TimeStamp kNoTimeStamp = TimeStamp::max();

/// What a list shows of a preset file. The preset itself is read when somebody asks for it.
/// Copies share the preset that was attached when they were made. Use a record on one thread at a time.
class ORTIVA_API ProxyPreset
{
public:
    ProxyPreset() = default;

    /// inPreset may be empty.
    ProxyPreset(std::u16string inName, const Guid& inUniqueID, std::uint32_t inExporterClassID,
                std::uint32_t inExporterFileType, InterfaceRef<IPreset> inPreset, std::u16string inFilePath,
                TimeStamp inTimeStamp);

    /// Describes and keeps inPreset. A file that does not exist leaves the record without path and time.
    ProxyPreset(const InterfaceRef<IPreset>& inPreset, const tzacore::filesupport::File& inFile);

    virtual ~ProxyPreset() = default;

    const std::u16string& GetPresetName() const { return mName; }
    const Guid& GetUniqueID() const { return mUniqueID; }
    const std::uint32_t& GetExporterClassID() const { return mExporterClassID; }
    const std::uint32_t& GetExporterFileType() const { return mExporterFileType; }
    const std::u16string& GetPresetFilePath() const { return mFilePath; }
    TimeStamp GetCachedTimeStamp() const { return mTimeStamp; }

    /// Reads the file unless a preset is attached. Empty when that fails, and the next call tries again.
    InterfaceRef<IPreset> GetPreset();
    InterfaceRef<IPreset> operator->() { return GetPreset(); }

private:
    std::u16string mName;
    Guid mUniqueID;
    InterfaceRef<IPreset> mPreset;
    std::uint32_t mExporterClassID = 0;
    std::uint32_t mExporterFileType = 0;
    std::u16string mFilePath;
    TimeStamp mTimeStamp = kNoTimeStamp;
};

using ProxyPresetList = std::vector<ProxyPreset>;

} // namespace Ortiva
