#include <ortiva/FileBasedPresetHandler.h>

#include "SystemPresetCache.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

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

Result FileBasedPresetHandler::WritePresetToFile(const InterfaceRef<IPreset>& inPreset,
                                                 const std::u16string& inPath)
{
    const auto writer = ZUL::RequireInstance<CV::IXMLFileWriter>(CV::kXMLFileWriterClassID);
    ZUL::Require<CV::ISerializeable>(inPreset)->Write(writer->GetRootWriter());
    const Result result = writer->WriteToFile(inPath);
    if (Succeeded(result))
        SystemPresetCache::Instance().StorePreset(inPath, inPreset);
    return result;
}

InterfaceRef<IPreset> FileBasedPresetHandler::ReadPresetFromFile(const std::u16string& inPath)
{
    if (inPath.empty())
        return nullptr;
    SystemPresetCache& cache = SystemPresetCache::Instance();
    if (InterfaceRef<IPreset> known = cache.LookupPreset(inPath))
        return known;

    InterfaceRef<IPreset> preset = ParsePresetFile(inPath);
    if (preset)
        cache.StorePreset(inPath, preset);
    return preset;
}

} // namespace Ortiva
