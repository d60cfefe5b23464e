#pragma once

#include "Preset.h"

#include "support/Host.h"
#include "support/RunningModule.h"

#include <ortiva/FileBasedPresetHandler.h>
#include <ortiva/Results.h>

#include <gmock/gmock.h>

namespace Ortiva {

namespace fs = std::filesystem;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using ModuleRef = InterfaceRef<RQ::IExporterModule>;

ModuleRef FindModule(std::uint32_t inClassID, std::uint32_t inFileType);

/// A container with these parameters in one group.
SV::ParamContainerRef MakeParams(const std::vector<std::pair<std::u16string_view, SV::ParamValue>>& inValues);

/// In UTF-8, which a failure prints readably.
std::vector<std::string> Names(const PresetList& inPresets);
std::vector<std::string> Names(const ProxyPresetList& inProxies);

std::vector<std::string> FileNamesIn(const fs::path& inFolder);

/// Replaces the first inOld in a file, and moves the file's time by inTimeChange from what it was.
void EditFile(const fs::path& inFile, std::string_view inOld, std::string_view inNew,
              std::chrono::microseconds inTimeChange = std::chrono::seconds(1));

class PresetFixture : public RunningModule
{
protected:
    /// Stops and starts the library, which then remembers as little as a new process.
    static void Restart(const std::function<void()>& inWhileStopped = [] {});

    static InterfaceRef<Preset> MakePreset(std::string_view inName, const ModuleRef& inModule);

    /// Writes a preset that is named like its file, and that the library does not remember.
    static fs::path Install(const fs::path& inFile, const ModuleRef& inModule);

    static InterfaceRef<IPreset> Read(const fs::path& inFile);

    const ModuleRef mH264 = FindModule(RQ::kExporterClassKOV, RQ::kFileTypeH264);
    const ModuleRef mF4V = FindModule(RQ::kExporterClassKOV, RQ::kFileTypeF4V);
    const fs::path mUser = WorkPath("user");
    const fs::path mSystem = WorkPath("system");
};

} // namespace Ortiva
