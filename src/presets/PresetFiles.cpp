#include "PresetFiles.h"

#include "SystemPresetCache.h"
#include "Text.h"

#include <ortiva/FileBasedPresetHandler.h>

#include <ortiva/ClassIDs.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/LogFile.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/SafeSave.h>
#include <host/project/XMLFile.h>

#include <map>
#include <mutex>

namespace Ortiva {
namespace {

using tzacore::filesupport::File;
using tzacore::filesupport::FileVersion;

/// A preset with every parameter of an exporter takes a few kilobytes, and none comes near this. Reading one
/// costs up to fifty times its size in memory, in a file of many small elements, so a larger one is refused.
constexpr std::uint64_t kLargestPresetFile = 1 << 20;

constexpr std::string_view kTooLargeText =
    "$$$/KOV/Ortiva/PresetFileTooLarge=The preset file @0 is larger than a preset can be (1 MiB), and was "
    "not read.";

/// Says so in the application's log, once for each version of a file.
bool IsTooLarge(const std::u16string& inPath, const FileVersion& inVersion)
{
    if (inVersion.size <= kLargestPresetFile)
        return false;
    static std::mutex lock;
    static std::map<std::u16string, FileVersion> reported;
    const std::lock_guard guard(lock);
    if (const auto [said, isNew] = reported.try_emplace(inPath, inVersion);
        isNew || said->second != inVersion) {
        said->second = inVersion;
        KOV::foundation::LogFile::GetInstance().WriteToLog(Localize(kTooLargeText, {inPath}));
    }
    return true;
}

InterfaceRef<IPreset> ParsePresetFile(const std::u16string& inPath)
{
    const auto reader = ZUL::RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID);
    if (Failed(reader->ReadFromFile(inPath, kLargestPresetFile)))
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
    inRules.largest = kLargestPresetFile;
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
    if (!version || IsTooLarge(inPath, *version))
        return nullptr;

    InterfaceRef<IPreset> preset = ParsePresetFile(inPath);
    if (preset && file.Version() == version)
        cache.StorePreset(inPath, *version, preset);
    return preset;
}

} // namespace Ortiva
