#include "ClassRegistration.h"

#include "CuePointEditor.h"
#include "EncoderFactory.h"
#include "KOVWrapperFactory.h"
#include "Preset.h"
#include "PresetDb.h"
#include "PresetManagerFactory.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/FootageOverrideSettings.h>

#include <host/foundation/ClassFactory.h>

namespace Ortiva {
namespace {

/// The create callback of a class whose objects come from Obtain.
template <auto Obtain>
InterfaceRef<ZUL::ZULUnknown> CreateClassInstance()
{
    auto unknown = InterfaceRef<ZUL::ZULUnknown>::Query(Obtain().Get());
    if (!unknown)
        throw ZUL::InterfaceNotFoundException();
    return unknown;
}

struct ClassEntry
{
    Guid classID;
    std::string_view classIDName;
    std::string_view className;
    InterfaceRef<ZUL::ZULUnknown> (*create)();
};

constexpr ClassEntry kClasses[] = {
    {kEncoderFactoryClassID, "kEncoderFactoryClassID", "EncoderFactory",
     CreateClassInstance<GetEncoderFactorySingleton>},
    {kKOVPresetClassID, "kKOVPresetClassID", "Preset", CreateClassInstance<ZUL::MakeComponent<Preset>>},
    {kPresetManagerFactoryClassID, "kPresetManagerFactoryClassID", "PresetManagerFactory",
     CreateClassInstance<GetPresetManagerFactorySingleton>},
    {kCuePointEditorClassID, "kCuePointEditorClassID", "CuePointEditor",
     CreateClassInstance<ZUL::MakeComponent<CuePointEditor>>},
    {kKOVWrapperFactoryClassID, "kKOVWrapperFactoryClassID", "KOVWrapperFactory",
     CreateClassInstance<GetKOVWrapperFactorySingleton>},
    {kPresetDBClassID, "kPresetDBClassID", "PresetDb", CreateClassInstance<GetPresetDbSingleton>},
    {kFootageOverrideSettingsClassID, "kFootageOverrideSettingsClassID", "FootageOverrideSettings",
     CreateClassInstance<ZUL::MakeComponent<FootageOverrideSettings>>},
};

} // namespace

void RegisterClasses()
{
    for (const ClassEntry& entry : kClasses)
        ZUL::ClassFactory::RegisterZULClass(entry.classID, entry.classIDName, entry.className, entry.create);
}

} // namespace Ortiva
