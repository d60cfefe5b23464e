/*
 * Declares the factory for preset managers, whose overloads combine two choices: one system folder
 * or several, and a ready handler factory or a user folder from which one is made.
 */
#pragma once

#include "StaticSingleton.h"

#include <ortiva/PresetManager.h>

namespace Ortiva {

class PresetManagerFactory final : public StaticSingleton<PresetManagerFactory, IPresetManagerFactory>
{
public:
    using ManagerRef = InterfaceRef<IPresetManager>;
    using ModuleRef = InterfaceRef<RQ::IExporterModule>;

    // Takes ownership of the handler factory, which must not be null.
    ManagerRef CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                                   std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                                   const ModuleRef& inModule) override;
    ManagerRef CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                                   const std::u16string& inUserFolder, const ModuleRef& inModule) override;
    ManagerRef CreatePresetManager(const std::u16string& inSystemFolder,
                                   std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                                   const ModuleRef& inModule) override;
    ManagerRef CreatePresetManager(const std::u16string& inSystemFolder, const std::u16string& inUserFolder,
                                   const ModuleRef& inModule) override;
};

// Holds the address of Get without calling it, so including this header does not ask for the
// factory.
inline constexpr auto GetPresetManagerFactorySingleton = &PresetManagerFactory::Get;

} // namespace Ortiva
