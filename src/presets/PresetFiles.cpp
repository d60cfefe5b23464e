#include "PresetFiles.h"

#include "SystemPresetCache.h"
#include "Text.h"

#include <ortiva/FileBasedPresetHandler.h>

#include <ortiva/ClassIDs.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/SafeSave.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

using tzacore::filesupport::File;

InterfaceRef<IPreset> ParsePresetFile(const std::u16string& inPath)
{
    const auto reader = ZUL::RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID);
    if (Failed(reader->ReadFromFile(inPath)))
        return nullptr;

    const auto preset = ZUL::RequireInstance<CV::ISerializeable>(kKOVPresetClassID);
    try {
        preset->Read(preset->GetVersion(), reader->GetRootReader());
    } catch (const CV::exSerializeableTypeMismatch&) {
        return nullptr;
    }
    return ZUL::Require<IPreset>(preset);
}

} // namespace

bool IsPresetFile(const File& inFile)
{
    const ZUL::PathUtils::PathParts parts = ZUL::PathUtils::SplitPath(inFile.FullPath());
    return parts.extension == FileBasedPresetHandler::kPresetFileExtension &&
           !tzacore::filesupport::IsTemporaryName(UTF16to8(parts.name + parts.extension));
}

Result WritePresetFile(const InterfaceRef<IPreset>& inPreset, const std::u16string& inPath,
                       tzacore::filesupport::SaveRules inRules)
{
    const auto writer = ZUL::RequireInstance<CV::IXMLFileWriter>(CV::kXMLFileWriterClassID);
    ZUL::Require<CV::ISerializeable>(inPreset)->Write(writer->GetRootWriter());
    // Not the version found at the path afterwards, which may already be that of another process's save.
    tzacore::filesupport::FileVersion written;
    const Result result = writer->WriteToFile(inPath, inRules, &written);
    if (Succeeded(result))
        SystemPresetCache::Instance().StorePreset(inPath, written, inPreset);
    return result;
}

Result FileBasedPresetHandler::WritePresetToFile(const InterfaceRef<IPreset>& inPreset,
                                                 const std::u16string& inPath)
{
    return WritePresetFile(inPreset, inPath, {});
}

/// The version is taken before and after the parse: a file that another process replaced meanwhile is read
/// again by the next reader, not remembered in either version.
InterfaceRef<IPreset> FileBasedPresetHandler::ReadPresetFromFile(const std::u16string& inPath)
{
    if (inPath.empty())
        return nullptr;
    const File file(inPath);
    const auto version = file.Version();
    SystemPresetCache& cache = SystemPresetCache::Instance();
    if (InterfaceRef<IPreset> known = cache.LookupPreset(inPath, version))
        return known;
    if (!version)
        return nullptr;

    InterfaceRef<IPreset> preset = ParsePresetFile(inPath);
    if (preset && file.Version() == version)
        cache.StorePreset(inPath, *version, preset);
    return preset;
}

} // namespace Ortiva
