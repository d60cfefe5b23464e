// What the system preset cache saves, and how its cost grows with the number of presets.

#include "Preset.h"

#include "support/Host.h"

#include <ortiva/FileBasedPresetHandler.h>
#include <ortiva/Module.h>
#include <ortiva/PresetManager.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Files.h>
#include <host/media/ExporterManager.h>
#include <host/project/Markers.h>
#include <host/project/Tracks.h>

#include <benchmark/benchmark.h>

#include <cmath>

#include <malloc.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace Ortiva {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

/// Each figure is the best of these, which leaves out what other processes cost.
constexpr int kRounds = 5;

InterfaceRef<RQ::IExporterManager> Exporters()
{
    return ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);
}

/// The file of a preset with the module's default parameters.
std::string MakePresetFile(std::uint32_t inFileType)
{
    const auto exporter = Exporters()->CreateExporter({}, {}, {}, inFileType, RQ::kExporterClassKOV, {});
    const auto preset = ZUL::MakeComponent<Preset>();
    preset->SetPresetName(u"($$$/KOV/Presets/Web=For the web)");
    preset->SetExporterClassID(RQ::kExporterClassKOV);
    preset->SetExporterFileType(inFileType);
    preset->SetExportParamContainer(exporter->GetParamContainer());
    FileBasedPresetHandler::WritePresetToFile(preset, Wide(WorkPath("model.epr")));
    return ReadFile(WorkPath("model.epr"));
}

/// A running library, and a system folder whose presets are half H.264's and half F4V's.
class Installation
{
public:
    explicit Installation(std::size_t inPresets) : mPresets(inPresets)
    {
        Initialize();
        const std::string files[] = {MakePresetFile(RQ::kFileTypeH264), MakePresetFile(RQ::kFileTypeF4V)};
        for (std::size_t i = 0; i < inPresets; ++i)
            WriteFile(mFolder / ("Preset " + std::to_string(i) + ".epr"), files[i % 2]);
    }

    ~Installation() { Terminate(); }

    /// The next list is the first of a new run, with or without the PresetCache.xml of this one.
    void Restart(bool inKeepCacheFile) const
    {
        using namespace tzacore::filesupport;
        Terminate();
        if (!inKeepCacheFile)
            File(Dir::PrefDir(), u"PresetCache.xml").Delete();
        Initialize();
        // A new process starts with a tidy heap. Here the allocator would sort out what the stop freed, the
        // whole of the earlier cache, inside the next timed list.
        malloc_trim(0);
    }

    /// The seconds that a new manager takes for one of its lists.
    template <class List>
    double Time(List (IPresetManager::*inGetList)(), std::uint32_t inFileType = RQ::kFileTypeH264) const
    {
        const auto module = Exporters()->FindExporterModule(inFileType, RQ::kExporterClassKOV);
        const auto manager = ZUL::RequireInstance<IPresetManagerFactory>(kPresetManagerFactoryClassID)
                                 ->CreatePresetManager(Wide(mFolder), Wide(WorkPath("user")), module);
        const auto start = std::chrono::steady_clock::now();
        const List list = (*manager.*inGetList)();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        if (list.size() != mPresets / 2)
            throw std::runtime_error("The list is incomplete");
        return taken.count();
    }

    /// How often a preset file is opened during inWork.
    double CountOpens(const std::function<void()>& inWork) const
    {
        const int events = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(events, mFolder.c_str(), IN_OPEN);
        inWork();
        double opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size = 0; (size = read(events, buffer, sizeof buffer)) > 0;) {
            for (const char* next = buffer; next < buffer + size;) {
                const auto* const event = reinterpret_cast<const inotify_event*>(next);
                opens += (event->mask & IN_ISDIR) == 0;
                next += sizeof *event + event->len;
            }
        }
        close(events);
        return opens;
    }

private:
    const Sandbox mSandbox;
    const fs::path mFolder = WorkPath("system");
    const std::size_t mPresets;
};

struct Seconds
{
    double proxiesScanned = HUGE_VAL;
    double proxiesCached = HUGE_VAL;
    double firstModule = HUGE_VAL;
    double secondModule = HUGE_VAL;
};

Seconds Measure(const Installation& inInstallation)
{
    Seconds best;
    const auto keepBest = [](double& ioBest, double inSeconds) { ioBest = std::min(ioBest, inSeconds); };
    for (int round = 0; round < kRounds; ++round) {
        inInstallation.Restart(/*inKeepCacheFile=*/false);
        keepBest(best.firstModule, inInstallation.Time(&IPresetManager::GetSystemPresets));
        keepBest(best.secondModule, inInstallation.Time(&IPresetManager::GetSystemPresets, RQ::kFileTypeF4V));
        inInstallation.Restart(/*inKeepCacheFile=*/false);
        keepBest(best.proxiesScanned, inInstallation.Time(&IPresetManager::GetSystemProxyPresets));
        inInstallation.Restart(/*inKeepCacheFile=*/true);
        keepBest(best.proxiesCached, inInstallation.Time(&IPresetManager::GetSystemProxyPresets));
    }
    return best;
}

/// Goals: a cached speed-up of at least 5, and no file opened for the cached list or for the second module.
void CacheWith2000Presets(benchmark::State& ioState)
{
    const Installation installation(2000);
    for ([[maybe_unused]] const auto iteration : ioState) {
        const Seconds seconds = Measure(installation);
        ioState.counters["cached_speedup"] = seconds.proxiesScanned / seconds.proxiesCached;
        ioState.counters["second_module_speedup"] = seconds.firstModule / seconds.secondModule;
    }

    installation.Restart(/*inKeepCacheFile=*/true);
    ioState.counters["cached_opens"] =
        installation.CountOpens([&] { installation.Time(&IPresetManager::GetSystemProxyPresets); });
    ioState.counters["first_module_opens"] =
        installation.CountOpens([&] { installation.Time(&IPresetManager::GetSystemPresets); });
    ioState.counters["second_module_opens"] = installation.CountOpens(
        [&] { installation.Time(&IPresetManager::GetSystemPresets, RQ::kFileTypeF4V); });
}

/// What ten times as many presets cost. Goal: about 10.
void TenTimesThePresets(benchmark::State& ioState)
{
    const auto presets = static_cast<std::size_t>(ioState.range());
    for ([[maybe_unused]] const auto iteration : ioState) {
        const Seconds few = Measure(Installation(presets));
        const Seconds many = Measure(Installation(presets * 10));
        ioState.counters["scanned_growth"] = many.proxiesScanned / few.proxiesScanned;
        ioState.counters["cached_growth"] = many.proxiesCached / few.proxiesCached;
        ioState.counters["walked_growth"] = many.firstModule / few.firstModule;
    }
}

BENCHMARK(CacheWith2000Presets)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TenTimesThePresets)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Ortiva

BENCHMARK_MAIN();
