/*
 * Supplies the helpers that the preset tests share: finding exporter modules, building parameter
 * trees, reducing lists to names, and creating or editing preset files. Install() is the usual
 * starting point: it builds a preset with MakePreset(), writes it through the real handler code
 * and then drops the object from the cache, so that a later Read() has to go to the file.
 */
#include "PresetFixture.h"

#include "SystemPresetCache.h"
#include "Text.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterManager.h>

#include <algorithm>

namespace Ortiva {

ModuleRef FindModule(std::uint32_t inClassID, std::uint32_t inFileType)
{
    // The manager takes the file type first, the reverse of this function's own order.
    return ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID)
        ->FindExporterModule(inFileType, inClassID);
}

SV::ParamContainerRef MakeParams(const std::vector<std::pair<std::u16string_view, SV::ParamValue>>& inValues)
{
    using enum SV::ParamType;
    // Indexed by the alternative that a value holds, so the entries must follow the order of
    // SV::ParamValue; index 2, for instance, gives kInt32.
    constexpr SV::ParamType kTypeOfAlternative[] = {kGroup, kBool, kInt32, kDouble, kInt64, kString, kPoint};

    const auto factory = ZUL::RequireInstance<SV::IExporterParamFactory>(SV::kExporterParamFactoryClassID);
    const auto params = ZUL::RequireInstance<SV::IExporterParamContainer>(SV::kExporterParamContainerClassID);
    // Parameters can't hang directly on the container here: they go into a group, which sits in a
    // multi-group.
    const auto group = factory->CreateParamGroup(factory->CreateMultiGroup(params, u"Tab"), u"Group");
    for (const auto& [id, value] : inValues) {
        const auto param = factory->CreateParam(kTypeOfAlternative[value.index()], group);
        param->SetName(id);
        param->SetValue(value);
    }
    return params;
}

std::vector<std::string> Names(const PresetList& inPresets)
{
    std::vector<std::string> names;
    for (const InterfaceRef<IPreset>& preset : inPresets)
        names.push_back(UTF16to8(preset->GetPresetName()));
    return names;
}

std::vector<std::string> Names(const ProxyPresetList& inProxies)
{
    std::vector<std::string> names;
    for (const ProxyPreset& proxy : inProxies)
        names.push_back(UTF16to8(proxy.GetPresetName()));
    return names;
}

std::vector<std::string> FileNamesIn(const fs::path& inFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(inFolder))
        names.push_back(entry.path().filename());
    // A directory iterator gives no particular order, so sorting lets tests compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

void EditFile(const fs::path& inFile, std::string_view inOld, std::string_view inNew,
              std::chrono::microseconds inTimeChange)
{
    // The time is taken before the write changes it and put back afterwards, moved by the given
    // amount. A change of zero therefore hides the edit from anyone who compares times alone.
    const fs::file_time_type time = fs::last_write_time(inFile);
    std::string text = ReadFile(inFile);
    // Replaces the first occurrence only. The old text must be present: if find() fails, replace()
    // throws std::out_of_range.
    WriteFile(inFile, text.replace(text.find(inOld), inOld.size(), inNew));
    fs::last_write_time(inFile, time + inTimeChange);
}

void PresetFixture::Restart(const std::function<void()>& inWhileStopped)
{
    Terminate();
    // Runs between stop and start, when a test can change files unseen by the module. It is called
    // without a check, and an empty function would throw.
    inWhileStopped();
    Initialize();
}

InterfaceRef<Preset> PresetFixture::MakePreset(std::string_view inName, const ModuleRef& inModule)
{
    const auto preset = ZUL::RequireInstance<Preset>(kKOVPresetClassID);
    preset->SetPresetName(UTF8to16(inName));
    preset->SetExporterClassID(inModule->GetClassID());
    preset->SetExporterFileType(inModule->GetFileType());
    return preset;
}

fs::path PresetFixture::Install(const fs::path& inFile, const ModuleRef& inModule)
{
    // The preset is named after the file without folder and extension, so "sub/Nested.epr" holds
    // "Nested".
    const InterfaceRef<IPreset> preset = MakePreset(inFile.stem().native(), inModule);
    fs::create_directories(inFile.parent_path());
    EXPECT_EQ(FileBasedPresetHandler::WritePresetToFile(preset, Wide(inFile)), kResultOK);
    // Writing makes this object stand for the file. Unless it were forgotten, the next read could
    // return it and never parse the text.
    SystemPresetCache::Instance().ForgetPreset(preset);
    return inFile;
}

InterfaceRef<IPreset> PresetFixture::Read(const fs::path& inFile)
{
    return FileBasedPresetHandler::ReadPresetFromFile(Wide(inFile));
}

} // namespace Ortiva
