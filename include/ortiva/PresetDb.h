#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Message.h>

#include <vector>

namespace Ortiva {

enum class PresetType : std::uint32_t
{
    kUser = 0,
    kSystem = 1,
    kPlaceholder = 2,
};

/// Delivers PresetListCached and PresetListModified on the UI thread while the library is started.
inline constexpr std::string_view kPresetWorkerStationID =
    "KOV.Ortiva.Station.FileBasePresetHandlerWorkerStation";

/// A preset folder was cached, and is watched from now on.
struct PresetListCached : ZUL::MessageImpl<PresetListCached>
{
    explicit PresetListCached(std::u16string inFolder) : folder(std::move(inFolder)) {}

    std::u16string folder; ///< as it was given to AddPresetsFromFolderToDb
};

/// A cached folder changed on disk. It is no longer cached, and reports again once it has been cached anew.
struct PresetListModified : ZUL::MessageImpl<PresetListModified>
{};

/// Is given each preset that a query finds.
class ORTIVA_API PresetIterator
{
public:
    virtual ~PresetIterator() = default;

    /// False ends the query.
    virtual bool OnPresetFound(const std::u16string& inFilePath) = 0;
};

/// The one preset database of the process (kPresetDBClassID). It knows which preset folders were cached and
/// watches them; it stores no presets, so its queries answer ZUL::kResultNotSupported. Safe on any thread.
class IPresetDb : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"F0659F78-E9F4-4046-8EE9-9F5028DC877B"};

    /// Starts listening for cached and for changed folders.
    virtual bool Initialize() = 0;
    virtual bool IsReady() = 0;

    /// Caches a folder, after its subfolders when recursive, and posts PresetListCached for each. Its watch
    /// starts before it is scanned, so every later change is reported. Does nothing for a folder that is
    /// missing or cached already; a folder that cannot be watched is not cached, and the trace says why.
    virtual Result AddPresetsFromFolderToDb(const std::u16string& inFolder, bool inRecursive,
                                            PresetType inType) = 0;
    virtual Result AddPresetFileToDb(const std::u16string& inFilePath, PresetType inType) = 0;

    /// Letter case does not matter, unless it makes inFolder the name of another folder.
    virtual bool IsFolderCached(const std::u16string& inFolder) = 0;

    /// There is nothing to consolidate, so the answer is false.
    virtual bool ConsolidatePresetsDb(const std::u16string& inFolder, bool inRecursive) = 0;
    virtual Result QueryPresetDb() = 0;
    virtual Result GetPresetsFromDb(std::uint32_t inExporterClassID, std::uint32_t inExporterFileType,
                                    const std::u16string& inNamePattern,
                                    const std::vector<std::u16string>& inFolders, bool inRecursive,
                                    PresetIterator* inIterator) = 0;
    virtual Result RemovePresetFromDb(const std::u16string& inPresetID) = 0;
};

} // namespace Ortiva
