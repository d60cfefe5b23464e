// A file reads as a preset or as nothing, and a preset that was read can be saved and read again.

#include "SystemPresetCache.h"

#include "support/Host.h"

#include <ortiva/FileBasedPresetHandler.h>
#include <ortiva/Module.h>
#include <ortiva/RecommendedPreset.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterManager.h>

namespace {

using namespace Ortiva;
using namespace Testing;

struct Library
{
    Library() { Initialize(); }
    ~Library() { Terminate(); }

    const Sandbox sandbox;
};

/// Inputs follow each other faster than file times advance, so the path cache must not keep the preset.
InterfaceRef<IPreset> ReadAndForget(const std::u16string& inPath)
{
    const InterfaceRef<IPreset> preset = FileBasedPresetHandler::ReadPresetFromFile(inPath);
    if (preset)
        SystemPresetCache::Instance().ForgetPreset(preset);
    return preset;
}

void Recommend(const InterfaceRef<IPreset>& inPreset)
{
    const auto module =
        ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID)
            ->FindExporterModule(inPreset->GetExporterFileType(), inPreset->GetExporterClassID());
    if (module && inPreset->GetExportParamContainer())
        GetRecommendedPreset(CV::SequenceFactory::CreateSequence({}, {}, {}), {inPreset}, module);
}

bool SurvivesSaving(const InterfaceRef<IPreset>& inPreset)
{
    const std::u16string path = Wide(WorkPath("saved.epr"));
    if (Failed(FileBasedPresetHandler::WritePresetToFile(inPreset, path)))
        return false;
    SystemPresetCache::Instance().ForgetPreset(inPreset);
    const InterfaceRef<IPreset> again = ReadAndForget(path);
    return again && again->GetPresetID() == inPreset->GetPresetID() &&
           again->GetPresetName() == inPreset->GetPresetName() &&
           again->GetPresetUserComments() == inPreset->GetPresetUserComments();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    static const Library library;

    if (const auto preset = ReadAndForget(Wide(WriteFile(WorkPath("input.epr"), {inBytes, inSize})))) {
        Recommend(preset);
        if (!SurvivesSaving(preset->Clone()))
            std::abort();
    }
    return 0;
}
