#pragma once

#include <ortiva/PresetHandler.h>
#include <ortiva/ProxyPreset.h>

#include <host/foundation/Station.h>

namespace Ortiva {

/// A user preset of that exporter module was saved or deleted, through whichever manager.
struct PresetListChangedMessage : ZUL::MessageImpl<PresetListChangedMessage>
{
    PresetListChangedMessage(std::uint32_t inExporterClassID, std::uint32_t inExporterFileType)
        : exporterClassID(inExporterClassID), exporterFileType(inExporterFileType)
    {}

    std::uint32_t exporterClassID;
    std::uint32_t exporterFileType;
};

/// The presets of one exporter module: the user's through a preset handler, whose results pass through, and
/// the system's from folders. Calls on one manager run one at a time, and a listener may call it again.
class IPresetManager : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"38B774EA-950E-4C57-B978-5D2A98F4CE5E"};

    virtual PresetList GetUserPresets() = 0;

    /// Those that the handler allows. The folders are read once for each start of the library.
    virtual PresetList GetSystemPresets() = 0;

    /// Each record holds its preset, and has neither path nor time.
    virtual ProxyPresetList GetUserProxyPresets() = 0;

    /// Reads only the files that changed since the last run. The handler is not asked what it allows.
    virtual ProxyPresetList GetSystemProxyPresets() = 0;

    /// A save or a delete that succeeds broadcasts PresetListChangedMessage before it returns.
    virtual Result SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                                    const std::u16string& inComments, bool inOverwrite) = 0;

    /// Tries every preset and answers the first failure. When the last one was deleted, broadcasts once, for
    /// the module of the first.
    virtual Result DeleteUserPresets(PresetList inPresets) = 0;
    virtual Result DeleteUserPreset(const InterfaceRef<IPreset>& inPreset) = 0;

    /// A listener hears all managers, until it is removed or the last of them is gone.
    virtual void AddListener(ZUL::Listener* inListener) = 0;
    virtual void RemoveListener(ZUL::Listener* inListener) = 0;

    /// Empty when there is none or it belongs to another module.
    virtual InterfaceRef<IPreset> GetPlaceHolderPreset() = 0;
    virtual Result SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset) = 0;
};

/// kPresetManagerFactoryClassID. A user preset folder stands for a FileBasedPresetHandler on that folder.
class IPresetManagerFactory : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"B4A23E20-F8D4-48B6-8901-E093619F2367"};

    virtual InterfaceRef<IPresetManager>
    CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                        std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                        const InterfaceRef<RQ::IExporterModule>& inModule) = 0;
    virtual InterfaceRef<IPresetManager>
    CreatePresetManager(const std::vector<std::u16string>& inSystemFolders,
                        const std::u16string& inUserFolder,
                        const InterfaceRef<RQ::IExporterModule>& inModule) = 0;
    virtual InterfaceRef<IPresetManager>
    CreatePresetManager(const std::u16string& inSystemFolder,
                        std::unique_ptr<PresetHandlerFactory> inHandlerFactory,
                        const InterfaceRef<RQ::IExporterModule>& inModule) = 0;
    virtual InterfaceRef<IPresetManager>
    CreatePresetManager(const std::u16string& inSystemFolder, const std::u16string& inUserFolder,
                        const InterfaceRef<RQ::IExporterModule>& inModule) = 0;
};

/// Where the application keeps its presets. The application implements it.
class ORTIVA_API AbstractHostConfig
{
public:
    virtual std::unique_ptr<PresetHandlerFactory> GetPresetHandlerFactory() = 0;
    virtual std::u16string GetSystemPresetsFolder(const InterfaceRef<RQ::IExporterModule>& inModule) = 0;
    virtual ~AbstractHostConfig() = default;
};

/// A manager whose system presets are the application's, followed by those of the device-preview
/// application where that is installed. Empty without a configuration, and before the library's first start.
ORTIVA_API InterfaceRef<IPresetManager>
InstantiatePresetManager(const InterfaceRef<RQ::IExporterModule>& inModule, AbstractHostConfig* inHostConfig);

} // namespace Ortiva
