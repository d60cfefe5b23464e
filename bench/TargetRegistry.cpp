#include "runtime/Relaywire.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <malloc.h>

using namespace TqObjects;

namespace {

constexpr int kFew = 400;
constexpr int kMany = 4000;

/// An installer's store that registers inCount targets, each with the keys that an installer writes.
std::string StoreOf(int inCount)
{
    std::string text;
    for (int number = 0; number < inCount; ++number) {
        const std::string specifier = "target" + std::to_string(number) + "-1.0";
        text += Testing::TargetSection(specifier, "/opt/target" + std::to_string(number) + "/app");
        text +=
            "DisplayName=Target " + std::to_string(number) + "\nWindowClassName=Target\nMessageDigest=true\n";
    }
    return text;
}

/// Loads the process's connector from a store of inCount targets, as the first use after the set-up does.
double SecondsToLoad(int inCount, benchmark::State& ioState)
{
    Testing::WriteInstallerFile(StoreOf(inCount));
    Relaywire::setConnector("refresh");
    const auto start = std::chrono::steady_clock::now();
    const int loaded = Relaywire::getTargetCount();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (loaded != inCount)
        ioState.SkipWithError("Not every target was loaded");
    return seconds.count();
}

/// A cost_ratio of 10 means that a target costs as much among 4,000 as among 400.
void LoadTargetsFromTheInstallersStore(benchmark::State& ioState)
{
    double few = 0;
    double many = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        few += SecondsToLoad(kFew, ioState);
        many += SecondsToLoad(kMany, ioState);
    }
    const auto iterations = static_cast<double>(ioState.iterations());
    ioState.counters["seconds_for_400"] = few / iterations;
    ioState.counters["seconds_for_4000"] = many / iterations;
    ioState.counters["cost_ratio"] = many / few;
}

BENCHMARK(LoadTargetsFromTheInstallersStore)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The bytes that the heap holds once the process's connector has loaded inStore.
double HeldAfterLoading(const std::string& inStore)
{
    Testing::WriteInstallerFile(inStore);
    Relaywire::setConnector("refresh");
    Relaywire::getTargetCount();
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The shapes of store that cost the most memory a byte of text.
enum StoreShape : std::int64_t
{
    kLongSectionName, ///< one name of the whole size, then many lines that stand in it
    kBlankLines,
    kShortKeys,
    kShortSections,
};

/// A store of about 1 MB in inShape.
std::string StoreOfShape(std::int64_t inShape)
{
    constexpr std::size_t kSize = 1 << 20;
    constexpr std::size_t kLinesInTheLongSection = 3000;
    std::string store;
    switch (inShape) {
    case kLongSectionName:
        return '[' + std::string(kSize, 'n') + "]\n" + std::string(kLinesInTheLongSection, '\n');
    case kBlankLines:
        return std::string(kSize, '\n');
    case kShortKeys:
        for (int key = 0; store.size() < kSize; ++key)
            store += std::to_string(key) + "=\n";
        return "[s]\n" + store;
    default:
        for (int section = 0; store.size() < kSize; ++section)
            store += '[' + std::to_string(section) + "]\n";
        return store;
    }
}

void HoldAStoreInMemoryInProportionToItsSize(benchmark::State& ioState)
{
    const std::string store = StoreOfShape(ioState.range(0));
    double more = 0;
    for ([[maybe_unused]] const auto iteration : ioState)
        more += HeldAfterLoading(store) - HeldAfterLoading({});
    constexpr double kMegabyte = 1 << 20;
    ioState.counters["store_megabytes"] = static_cast<double>(store.size()) / kMegabyte;
    ioState.counters["megabytes_more_than_empty"] =
        more / static_cast<double>(ioState.iterations()) / kMegabyte;
}

BENCHMARK(HoldAStoreInMemoryInProportionToItsSize)
    ->DenseRange(kLongSectionName, kShortSections)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Testing::Sandbox sandbox;
    Relaywire::init("kov-5.0", SetupMode::kSynchronous);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Relaywire::shutdown();
}
