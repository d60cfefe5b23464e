/*
 * Measures how the time to import a cue point file grows when the file holds ten times as many
 * points. Every measurement writes its file and builds its editor before the clock starts, and
 * only the import itself is timed. The sandbox and the registered classes have to be in place
 * before the benchmarks run, which main sees to.
 */
#include "CuePointEditor.h"

#include "support/DescribedMedia.h"
#include "support/Host.h"

#include <host/project/Classes.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::size_t kFew = 10'000;
constexpr std::size_t kMany = 100'000;

/// One cue point for each millisecond.
std::u16string WriteCuePointFile(std::size_t inCount)
{
    std::string text = "<FLVCoreCuePoints>";
    // Times run from 0 to inCount - 1, so no two points share one: 100,000 points end at 99,999.
    for (std::size_t time = 0; time < inCount; ++time)
        text += "<CuePoint><Time>" + std::to_string(time) +
                "</Time><Type>event</Type><Name>Cue</Name></CuePoint>";
    return Testing::Wide(Testing::WriteFile(Testing::WorkPath("cues.xml"), text + "</FLVCoreCuePoints>"));
}

double SecondsToImport(std::size_t inCount, benchmark::State& ioState)
{
    const std::u16string path = WriteCuePointFile(inCount);
    const auto editor = ZUL::MakeComponent<Ortiva::CuePointEditor>();
    editor->SetSequence(Testing::SequenceLasting(3600));
    Ortiva::CuePointList imported;

    const auto start = std::chrono::steady_clock::now();
    editor->ImportCuePoints(path, imported, /*inApply=*/true);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // An import that drops points would look fast, so a wrong count is reported as an error.
    if (imported.size() != inCount)
        ioState.SkipWithError("Not every cue point was imported");
    return elapsed.count();
}

/// Each cue point becomes a marker in an undo step of its own. A ratio of 10 is linear.
void ImportTenTimesTheCuePoints(benchmark::State& ioState)
{
    double few = 0;
    double many = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        few += SecondsToImport(kFew, ioState);
        many += SecondsToImport(kMany, ioState);
    }
    // Both sums cover the same iterations, so their number cancels out: 2 s against 0.2 s gives
    // 10.
    ioState.counters["time_ratio"] = many / few;
}

BENCHMARK(ImportTenTimesTheCuePoints)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Testing::Sandbox sandbox;
    CV::RegisterClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
