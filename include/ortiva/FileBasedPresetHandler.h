#pragma once

#include <ortiva/PresetDb.h>
#include <ortiva/PresetHandler.h>
#include <ortiva/ProxyPreset.h>

#include <host/foundation/Station.h>

namespace Ortiva {

/// Keeps the user's presets as ".epr" files in one folder. Its static operations read, write and list preset
/// files anywhere. Everything runs on the caller's thread, except that folders are cached in the background.
class ORTIVA_API FileBasedPresetHandler : public AbstractPresetHandler
{
public:
    static constexpr std::u16string_view kPresetFileExtensionOnly = u"epr";
    static constexpr std::u16string_view kPresetFileExtension = u".epr";

    /// Decides which presets a list holds. The base class accepts all, and so does a null pointer.
    class PresetEnumerator
    {
    public:
        virtual bool Accept(InterfaceRef<IPreset>) { return true; }
        virtual ~PresetEnumerator() = default;
    };

    /// Makes the folder when it is missing, and has the preset database cache and watch it.
    explicit FileBasedPresetHandler(std::u16string inUserPresetFolder);

    PresetList GetUserPresets(const InterfaceRef<RQ::IExporterModule>& inModule) override;
    bool AllowUserPreset(InterfaceRef<IPreset> inPreset) override;
    bool AllowSystemPreset(InterfaceRef<IPreset> inPreset) override;

    /// Gives inPreset the name and the comments, even when the save is then refused with kResultPresetExists
    /// or fails, and writes it to "<name>.epr".
    /// Answers kResultFileOpenFailed, and changes nothing, for a name that is empty or holds '/' or a NUL.
    Result SaveAsUserPreset(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName,
                            const std::u16string& inComments, bool inOverwrite) override;

    /// Deletes the file in which a list found inPreset. Answers kResultPresetNotDeleted when that is not
    /// directly in the user folder, holds a preset of another name, or cannot be deleted.
    Result DeleteUserPreset(const InterfaceRef<IPreset>& inPreset) override;

    /// The placeholder is a file in the preferences folder. Saving names the preset "Custom".
    InterfaceRef<IPreset> GetPlaceHolderPreset() override;
    Result SavePlaceHolderPreset(const InterfaceRef<IPreset>& inPreset) override;

    virtual ProxyPresetList GetUserProxyPresets(const InterfaceRef<RQ::IExporterModule>& inModule);

    /// Replaces the file all at once; after a failure it is as it was. A preset that would take more than
    /// 1 MiB, which no reader takes, is not written and answers ZUL::kResultWriteFailed.
    static Result WritePresetToFile(const InterfaceRef<IPreset>& inPreset, const std::u16string& inPath);

    /// Empty for a file that is missing or damaged, or larger than a preset can be (1 MiB), which the
    /// application's log says once for each version of the file. While a file is unchanged, all its readers
    /// get one object: the one that was first read from it, or last written to it.
    static InterfaceRef<IPreset> ReadPresetFromFile(const std::u16string& inPath);

    /// The module's presets among a folder's ".epr" files; unreadable files are left out.
    ///
    /// Without the system cache, subfolders are not searched and an empty module stands for all modules.
    /// With it, they are searched unless the application is the editor, and a folder is read only once.
    /// inType and inRecursive only matter under the debug switch "KOV.EnablePresetDB", which asks the preset
    /// database and so answers empty lists.
    static PresetList GetPresets(const InterfaceRef<RQ::IExporterModule>& inModule,
                                 const std::u16string& inFolder, PresetEnumerator* inEnumerator,
                                 PresetType inType, bool inRecursive, bool inUseSystemCache);
    static PresetList GetPresets(const InterfaceRef<RQ::IExporterModule>& inModule,
                                 const std::vector<std::u16string>& inFolders, PresetEnumerator* inEnumerator,
                                 PresetType inType, bool inRecursive, bool inUseSystemCache);

    /// Records of the module's presets among the folder's files, chosen by the rule of GetPresets, in the
    /// order of their paths; the paths lie in the folder's canonical path. Records are kept from one run to
    /// the next, and each request compares them with the disk, reading only files that are new or changed.
    /// The last four arguments are not used: filtering would mean reading every preset.
    static ProxyPresetList GetPresetProxyList(const InterfaceRef<RQ::IExporterModule>& inModule,
                                              const std::u16string& inFolder, PresetEnumerator* inEnumerator,
                                              PresetType inType, bool inRecursive, bool inUseSystemCache);
    static ProxyPresetList GetPresetProxyList(const InterfaceRef<RQ::IExporterModule>& inModule,
                                              const std::vector<std::u16string>& inFolders,
                                              PresetEnumerator* inEnumerator, PresetType inType,
                                              bool inRecursive, bool inUseSystemCache);

    /// Under the debug switch "KOV.EnablePresetDB", has the preset database cache and watch the folders.
    static void SetSystemPresetsFolder(const std::vector<std::u16string>& inFolders, bool inRecursive);

    /// For the library's own start and stop. Terminate waits for the folders that are still to be cached.
    static void Initialize();
    static void Terminate();

private:
    std::u16string mUserPresetFolder;
    ZUL::Station mStation{kPresetWorkerStationID};
};

class ORTIVA_API FileBasedPresetHandlerFactory : public PresetHandlerFactory
{
public:
    explicit FileBasedPresetHandlerFactory(std::u16string inUserPresetFolder);

    std::unique_ptr<AbstractPresetHandler> GetPresetHandler() override;

private:
    std::u16string mUserPresetFolder;
};

} // namespace Ortiva
