/*
 * Creates preset managers, either from given folders and handlers or from the host's
 * configuration. The factory's overloads turn a single system folder into a list and a user folder
 * into a handler factory, then meet in the one overload that builds the manager.
 * InstantiatePresetManager obtains a factory by class ID and passes it the host's system folder,
 * followed by a device folder when that exists.
 */
#include "PresetManagerFactory.h"

#include "PresetManager.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/FileBasedPresetHandler.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Files.h>

namespace Ortiva {
namespace {

namespace fs = tzacore::filesupport;

// Only builds the path; the caller checks whether the folder exists.
fs::Dir DevicePreviewPresetsFolder()
{
    return {fs::DirHelper::SystemDir(fs::DirHelper::SystemFolder::kCommonProgramFiles),
            u"Vantrel/Unitview/ZS5.5/Presets/KOV"};
}

} // namespace

InterfaceRef<IPresetManager>
PresetManagerFactory::CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                                          std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                                          const ModuleRef& inModule)
{
    if (!inHandlerFactory)
        throw ZUL::NullInterfaceException();
    // The handler factory is destroyed when this call ends, so the handler it makes must not
    // depend on it. A null handler is passed on, and the manager then throws only when an
    // operation needs one.
    return ZUL::MakeComponent<PresetManager>(inSystemFolders, inHandlerFactory->GetPresetHandler(), inModule);
}

InterfaceRef<IPresetManager>
PresetManagerFactory::CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                                          const std::u16string& inUserFolder, const ModuleRef& inModule)
{
    return CreatePresetManager(inSystemFolders, std::make_unique<FileBasedPresetHandlerFactory>(inUserFolder),
                               inModule);
}

InterfaceRef<IPresetManager>
PresetManagerFactory::CreatePresetManager(const std::u16string& inSystemFolder,
                                          std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                                          const ModuleRef& inModule)
{
    return CreatePresetManager(std::vector{inSystemFolder}, std::move(inHandlerFactory), inModule);
}

InterfaceRef<IPresetManager> PresetManagerFactory::CreatePresetManager(const std::u16string& inSystemFolder,
                                                                       const std::u16string& inUserFolder,
                                                                       const ModuleRef& inModule)
{
    return CreatePresetManager(std::vector{inSystemFolder}, inUserFolder, inModule);
}

InterfaceRef<IPresetManager> InstantiatePresetManager(const InterfaceRef<RQ::IExporterModule>& inModule,
                                                      AbstractHostConfig* inHostConfig)
{
    const auto factory = ZUL::CreateInstance<IPresetManagerFactory>(kPresetManagerFactoryClassID);
    // A missing host configuration gives a null manager, whereas a null handler factory makes the
    // overload above throw.
    if (!factory || !inHostConfig)
        return nullptr;

    std::vector systemFolders{inHostConfig->GetSystemPresetsFolder(inModule)};
    // Checked once per manager: a folder created later is not seen by a manager that already
    // exists. It goes last, so its presets follow the host's in a joined list.
    if (const fs::Dir devicePresets = DevicePreviewPresetsFolder(); devicePresets.Exists())
        systemFolders.push_back(devicePresets.FullPath());
    return factory->CreatePresetManager(systemFolders, inHostConfig->GetPresetHandlerFactory(), inModule);
}

} // namespace Ortiva
