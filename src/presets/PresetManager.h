/*
 * Declares the manager that joins one exporter module with a handler for user presets and a list
 * of system folders. These are fixed at construction, so the lock guards the work done through
 * them rather than the fields themselves.
 */
#pragma once

#include "PresetManagerStation.h"

#include <ortiva/PresetManager.h>

namespace Ortiva {

class PresetManager final : public ZUL::Component<PresetManager, IPresetManager>
{
public:
    /// Without a handler, the operations that need one raise ZUL::NullInterfaceException.
    PresetManager(std::vector<std::u16string> inSystemFolders,
                  std::unique_ptr<AbstractPresetHandler> inHandler,
                  InterfaceRef<RQ::IExporterModule> inModule);

    PresetList GetUserPresets() override;
    PresetList GetSystemPresets() override;
    ProxyPresetList GetUserProxyPresets() override;
    ProxyPresetList GetSystemProxyPresets() override;
    Result SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                            const std::u16string& inComments, bool inOverwrite) override;
    Result DeleteUserPresets(PresetList inPresets) override;
    Result DeleteUserPreset(const InterfaceRef<IPreset>& inPreset) override;
    void AddListener(ZUL::Listener* inListener) override;
    void RemoveListener(ZUL::Listener* inListener) override;
    InterfaceRef<IPreset> GetPlaceHolderPreset() override;
    Result SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset) override;

private:
    AbstractPresetHandler& Handler() const;
    void BroadcastListChanged(const IPreset& inPreset) const;

    const std::unique_ptr<AbstractPresetHandler> mHandler;
    const std::vector<std::u16string> mSystemFolders;
    const InterfaceRef<RQ::IExporterModule> mModule;
    // Obtained at construction and kept for the manager's life, so that adding and removing a
    // listener and broadcasting all use the same station.
    const InterfaceRef<PresetManagerStation> mStation = GetPresetManagerStationSingleton();
    // Has to be recursive, because GetUserProxyPresets calls GetUserPresets while holding it.
    // Adding and removing listeners goes without it.
    ZUL::CriticalSection mLock;
};

} // namespace Ortiva
