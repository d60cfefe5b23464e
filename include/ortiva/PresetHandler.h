#pragma once

#include <ortiva/Preset.h>

#include <host/media/ExporterModule.h>

#include <memory>

namespace Ortiva {

/// Where a preset manager keeps the user's presets. FileBasedPresetHandler keeps them in a folder; an
/// application may bring a handler of its own.
class ORTIVA_API AbstractPresetHandler
{
public:
    virtual PresetList GetUserPresets(const InterfaceRef<RQ::IExporterModule>& inModule) = 0;

    /// False keeps a preset out of the user's or the system's list.
    virtual bool AllowUserPreset(InterfaceRef<IPreset> inPreset) = 0;
    virtual bool AllowSystemPreset(InterfaceRef<IPreset> inPreset) = 0;

    virtual Result SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                    const std::u16string& inComments, bool inOverwrite) = 0;
    virtual Result DeleteUserPreset(const InterfaceRef<IPreset>& inPreset) = 0;

    /// The placeholder holds settings that the user has not given a name. Empty when there is none.
    virtual InterfaceRef<IPreset> GetPlaceHolderPreset() = 0;
    virtual Result SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset) = 0;

    virtual ~AbstractPresetHandler() = default;
};

class ORTIVA_API PresetHandlerFactory
{
public:
    virtual ~PresetHandlerFactory() = default;
    virtual std::unique_ptr<AbstractPresetHandler> GetPresetHandler() = 0;
};

} // namespace Ortiva
