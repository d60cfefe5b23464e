#include <ortiva/FileBasedPresetHandler.h>

#include "Preset.h"
#include "PresetFiles.h"
#include "PresetFilter.h"
#include "PresetServices.h"
#include "SystemPresetCache.h"
#include "Text.h"

#include <ortiva/Results.h>

#include <host/foundation/Files.h>

namespace Ortiva {
namespace {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

File PresetFile(const Dir& inFolder, std::u16string inName)
{
    return {inFolder, inName.append(FileBasedPresetHandler::kPresetFileExtension)};
}

File PlaceHolderFile()
{
    return PresetFile(Dir::PrefDir(), u"Placeholder Preset");
}

bool IsFileName(std::u16string_view inName)
{
    return !inName.empty() && inName.find(u'/') == inName.npos && inName.find(u'\0') == inName.npos;
}

void Rename(const InterfaceRef<Preset>& inPreset, const std::u16string& inName,
            const std::u16string& inComments)
{
    // Whether or not the save that follows succeeds, the object stops standing for the file it came from.
    SystemPresetCache::Instance().ForgetPreset(inPreset);
    inPreset->SetPresetName(inName);
    inPreset->SetPresetComments(inComments);
}

/// A preset that was saved under a new name, and a clone of it, still carry the path of the old file.
bool HoldsAnotherPreset(const File& inFile, const IPreset& inPreset)
{
    const InterfaceRef<IPreset> stored = FileBasedPresetHandler::ReadPresetFromFile(inFile.FullPath());
    return stored && stored->GetPresetName() != inPreset.GetPresetName();
}

} // namespace

FileBasedPresetHandler::FileBasedPresetHandler(std::u16string inUserPresetFolder)
    : mUserPresetFolder(std::move(inUserPresetFolder))
{
    const Dir folder(mUserPresetFolder);
    folder.Create();
    QueueFolderScan({folder.FullPath()}, PresetType::kUser, /*inRecursive=*/false);
}

PresetList FileBasedPresetHandler::GetUserPresets(const InterfaceRef<RQ::IExporterModule>& inModule)
{
    FilterUserPresets filter(*this);
    return GetPresets(inModule, mUserPresetFolder, &filter, PresetType::kUser, /*inRecursive=*/false,
                      /*inUseSystemCache=*/false);
}

ProxyPresetList FileBasedPresetHandler::GetUserProxyPresets(const InterfaceRef<RQ::IExporterModule>& inModule)
{
    FilterUserPresets filter(*this);
    return GetPresetProxyList(inModule, mUserPresetFolder, &filter, PresetType::kUser, /*inRecursive=*/false,
                              /*inUseSystemCache=*/false);
}

bool FileBasedPresetHandler::AllowUserPreset(InterfaceRef<IPreset>)
{
    return true;
}

bool FileBasedPresetHandler::AllowSystemPreset(InterfaceRef<IPreset>)
{
    return true;
}

Result FileBasedPresetHandler::SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset,
                                                const std::u16string& inName,
                                                const std::u16string& inComments, bool inOverwrite)
{
    if (!IsFileName(inName))
        return kResultFileOpenFailed;
    Rename(ZUL::Require<Preset>(inPreset), inName, inComments);

    const File file = PresetFile(Dir(mUserPresetFolder), inName);
    if (!inOverwrite && file.Exists())
        return kResultPresetExists; // without a temporary file that the folder's watchers would see

    // Of several processes saving one name, the first whose file takes the name wins; the others write
    // nothing.
    using tzacore::filesupport::ExistingRule;
    const Result result = WritePresetFile(
        inPreset, file.FullPath(), {.existing = inOverwrite ? ExistingRule::kReplace : ExistingRule::kKeep});
    return result == ZUL::kResultFileExists ? kResultPresetExists : result;
}

Result FileBasedPresetHandler::DeleteUserPreset(const InterfaceRef<IPreset>& inPreset)
{
    const File file(ZUL::Require<IPresetPrivate>(inPreset)->GetPresetFilePath());
    const bool isUserFile = file.Exists() && file.Parent() == Dir(mUserPresetFolder);
    if (!isUserFile || HoldsAnotherPreset(file, *inPreset) || !file.Delete())
        return kResultPresetNotDeleted;
    return GetPresetDb()->RemovePresetFromDb(inPreset->GetPresetID().AsString());
}

InterfaceRef<IPreset> FileBasedPresetHandler::GetPlaceHolderPreset()
{
    return ReadPresetFromFile(PlaceHolderFile().FullPath());
}

Result FileBasedPresetHandler::SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset)
{
    const std::u16string name = Localize("$$$/KOV/Ortiva/Preset_Custom_Preset=Custom");
    const std::u16string comments = inPreset->GetPresetComments();
    Rename(ZUL::Require<Preset>(inPreset), name, comments.empty() ? name : comments);
    return WritePresetToFile(inPreset, PlaceHolderFile().FullPath());
}

FileBasedPresetHandlerFactory::FileBasedPresetHandlerFactory(std::u16string inUserPresetFolder)
    : mUserPresetFolder(std::move(inUserPresetFolder))
{}

std::unique_ptr<AbstractPresetHandler> FileBasedPresetHandlerFactory::GetPresetHandler()
{
    return std::make_unique<FileBasedPresetHandler>(mUserPresetFolder);
}

} // namespace Ortiva
