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
#include <fstream>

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

/// A document of the preset file's frame, whose root holds inContent after the keys of inModel.
std::string WithinPresetFile(const std::string& inModel, std::string_view inContent)
{
    std::string file = inModel;
    return file.insert(file.rfind("</CorvelData>"), inContent);
}

std::string Repeated(std::string_view inPiece, std::size_t inBytes)
{
    std::string text;
    text.reserve(inBytes + inPiece.size());
    while (text.size() < inBytes)
        text += inPiece;
    return text;
}

std::size_t StatusBytes(std::string_view inField)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(inField))
            return std::stoul(line.substr(inField.size())) * 1024;
    }
    throw std::runtime_error("No " + std::string(inField) + " in /proc/self/status");
}

/// The peak of the memory that reading the file takes, for each of its bytes; and whether it gave a preset.
std::pair<double, bool> ReadPeak(const fs::path& inFile)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // from here VmHWM is the peak since now
    const std::size_t before = StatusBytes("VmRSS:");
    const bool isRead = FileBasedPresetHandler::ReadPresetFromFile(Wide(inFile)) != nullptr;
    const std::size_t peak = StatusBytes("VmHWM:");
    return {static_cast<double>(peak - std::min(peak, before)) / static_cast<double>(fs::file_size(inFile)),
            isRead};
}

/// Goal: every shape of a file that is read costs at most 8 bytes of memory a byte, or is refused; a file
/// larger than a preset can be is refused whatever its shape, before it costs anything.
void PresetFileMemory(benchmark::State& ioState)
{
    const Sandbox sandbox;
    Initialize();
    const std::string model = MakePresetFile(RQ::kFileTypeH264);
    const std::size_t first = model.find("<Param ");
    const std::string parameters = model.substr(first, model.rfind("</Param>") + 8 - first);
    constexpr std::size_t kLarge = 50 << 20;
    constexpr std::size_t kBelowTheBound = 1000 << 10;
    const std::pair<const char*, std::string> shapes[] = {
        {"parameters", WithinPresetFile(model, Repeated(parameters, kBelowTheBound))},
        {"empty_elements", WithinPresetFile(model, Repeated("<a/>", kBelowTheBound))},
        {"single_value", WithinPresetFile(model, "<a>" + std::string(kBelowTheBound, 'x') + "</a>")},
        {"large_empty_elements", WithinPresetFile(model, Repeated("<a/>", kLarge))},
        {"large_single_value", WithinPresetFile(model, "<a>" + std::string(kLarge, 'x') + "</a>")},
    };
    for ([[maybe_unused]] const auto iteration : ioState) {
        for (const auto& [shape, text] : shapes) {
            const fs::path file = WriteFile(WorkPath(std::string(shape) + ".epr"), text);
            const auto [bytesPerByte, isRead] = ReadPeak(file);
            ioState.counters[std::string(shape) + "_bytes_per_byte"] = bytesPerByte;
            ioState.counters[std::string(shape) + "_read"] = isRead;
            fs::remove(file);
        }
    }
    Terminate();
}

BENCHMARK(PresetFileMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(CacheWith2000Presets)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TenTimesThePresets)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Ortiva

BENCHMARK_MAIN();
