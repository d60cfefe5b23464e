/*
 * Builds preset lists for an exporter module from one of three sources: the preset database, the
 * system preset cache, or the files of a folder read one by one. GetPresets for a single folder
 * chooses the source, and the overload for several folders calls it for those that exist and joins
 * the results. Paths found by the folder scan or the database go through ReadPresetFromFile, which
 * looks in SystemPresetCache before it parses. Proxy lists come straight from that cache, without
 * this choice.
 */
#include <ortiva/FileBasedPresetHandler.h>

#include "ExporterKey.h"
#include "PresetFiles.h"
#include "PresetServices.h"
#include "Stopwatch.h"
#include "SystemPresetCache.h"

#include <host/foundation/Application.h>
#include <host/foundation/Files.h>

namespace Ortiva {
namespace {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;
using ModuleRef = InterfaceRef<RQ::IExporterModule>;
using PresetEnumerator = FileBasedPresetHandler::PresetEnumerator;

template <class List>
void Append(List& ioList, const List& inMore)
{
    ioList.insert(ioList.end(), inMore.begin(), inMore.end());
}

// Records on the preset where it was found before listing it. A preset without IPresetPrivate is
// still listed, only without a path.
void AppendFound(PresetList& ioPresets, const InterfaceRef<IPreset>& inPreset, const std::u16string& inPath)
{
    if (const InterfaceRef<IPresetPrivate> located{inPreset})
        located->SetPresetFilePath(inPath);
    ioPresets.push_back(inPreset);
}

bool IsAccepted(const InterfaceRef<IPreset>& inPreset, PresetEnumerator* inEnumerator)
{
    return !inEnumerator || inEnumerator->Accept(inPreset);
}

// A null module matches presets of every exporter; otherwise the keys of the preset and the module
// must be equal.
bool IsForModule(const IPreset& inPreset, const ModuleRef& inModule)
{
    return !inModule || ExporterKey::OfPreset(inPreset) == ExporterKey::OfModule(*inModule);
}

PresetList ListFromFiles(const ModuleRef& inModule, const Dir& inFolder, PresetEnumerator* inEnumerator)
{
    PresetList presets;
    for (const File& file : inFolder.Files()) {
        if (!IsPresetFile(file))
            continue;
        // Null for a file that is too large or cannot be parsed; such a file is left out and the
        // scan goes on. Accept is asked before the module is compared, so an enumerator also sees
        // presets of other exporters.
        const InterfaceRef<IPreset> preset = FileBasedPresetHandler::ReadPresetFromFile(file.FullPath());
        if (preset && IsAccepted(preset, inEnumerator) && IsForModule(*preset, inModule))
            AppendFound(presets, preset, file.FullPath());
    }
    return presets;
}

PresetList ListFromSystemCache(const ModuleRef& inModule, const Dir& inFolder, PresetEnumerator* inEnumerator)
{
    // The depth follows the host application, not the caller's inRecursive: the editor asks for
    // the folder alone, other applications for a recursive list.
    const bool recursive = QNT::GetApplicationType() != QNT::ApplicationType::kEditor;
    PresetList presets = SystemPresetCache::Instance().GetPresets(inFolder.FullPath(), inModule, recursive);
    std::erase_if(presets, [&](const auto& inPreset) { return !IsAccepted(inPreset, inEnumerator); });
    return presets;
}

struct PresetCollector final : PresetIterator
{
    bool OnPresetFound(const std::u16string& inFilePath) override
    {
        // A path whose file gives no preset is passed over, and the database gets the same answer
        // as for one that does.
        if (const InterfaceRef<IPreset> preset = FileBasedPresetHandler::ReadPresetFromFile(inFilePath))
            AppendFound(presets, preset, inFilePath);
        return true;
    }

    PresetList presets;
};

// inRecursive reaches only the step that fills the database; the query itself is not recursive.
PresetList ListFromDatabase(const ModuleRef& inModule, const std::u16string& inFolder, PresetType inType,
                            bool inRecursive)
{
    const InterfaceRef<IPresetDb> database = GetPresetDb();
    // The first query of a folder pays for its scan. A folder that cannot be watched is never
    // cached, so it is scanned again on every query.
    if (!database->IsFolderCached(inFolder)) {
        Trace("Searching Presets before they were cached : ", inFolder);
        database->AddPresetsFromFolderToDb(inFolder, inRecursive, inType);
    }

    constexpr char16_t kAnyName[] = u"%";
    const ExporterKey exporter = inModule ? ExporterKey::OfModule(*inModule) : ExporterKey();
    PresetCollector collector;
    database->GetPresetsFromDb(exporter.classID, exporter.fileType, kAnyName, {inFolder},
                               /*inRecursive=*/false, &collector);
    return collector.presets;
}

} // namespace

PresetList FileBasedPresetHandler::GetPresets(const ModuleRef& inModule, const std::u16string& inFolder,
                                              PresetEnumerator* inEnumerator, PresetType inType,
                                              bool inRecursive, bool inUseSystemCache)
{
    const Stopwatch stopwatch;
    // With the database enabled inUseSystemCache has no effect; with it disabled inRecursive has
    // none.
    if (IsPresetDbEnabled()) {
        PresetList presets = ListFromDatabase(inModule, inFolder, inType, inRecursive);
        stopwatch.TraceTimeTaken("Searching Presets the **NEW** way: ", inFolder);
        return presets;
    }
    PresetList presets = inUseSystemCache ? ListFromSystemCache(inModule, Dir(inFolder), inEnumerator)
                                          : ListFromFiles(inModule, Dir(inFolder), inEnumerator);
    stopwatch.TraceTimeTaken("Searching Presets the old way: ", inFolder);
    return presets;
}

PresetList FileBasedPresetHandler::GetPresets(const ModuleRef& inModule,
                                              const std::vector<std::u16string>& inFolders,
                                              PresetEnumerator* inEnumerator, PresetType inType,
                                              bool inRecursive, bool inUseSystemCache)
{
    PresetList presets;
    for (const std::u16string& path : inFolders) {
        // A missing folder is skipped without an error. The results keep the order of inFolders,
        // and duplicates between folders are not removed.
        if (const Dir folder(path); folder.Exists())
            Append(presets, GetPresets(inModule, folder.FullPath(), inEnumerator, inType, inRecursive,
                                       inUseSystemCache));
    }
    return presets;
}

// Only the folder and the module count here; the unnamed parameters, the enumerator among them,
// have no effect.
ProxyPresetList FileBasedPresetHandler::GetPresetProxyList(const ModuleRef& inModule,
                                                           const std::u16string& inFolder, PresetEnumerator*,
                                                           PresetType, bool, bool)
{
    return SystemPresetCache::Instance().GetProxyPresets(inFolder, inModule);
}

ProxyPresetList FileBasedPresetHandler::GetPresetProxyList(const ModuleRef& inModule,
                                                           const std::vector<std::u16string>& inFolders,
                                                           PresetEnumerator*, PresetType, bool, bool)
{
    ProxyPresetList proxies;
    for (const std::u16string& folder : inFolders)
        Append(proxies, SystemPresetCache::Instance().GetProxyPresets(folder, inModule));
    return proxies;
}

} // namespace Ortiva
