// How the work on a packet grows from 10,000 markers to 100,000. A ratio of 10 is linear. And what a marker
// placed on a sequence holds of the heap, with its undo steps.

#include "SequenceMarkers.h"
#include "XMPTrimming.h"
#include "support/Sandbox.h"
#include "support/XMP.h"

#include <ortiva/XMPMarkers.h>

#include <host/project/Classes.h>
#include <host/project/Markers.h>

#include <benchmark/benchmark.h>

#include <chrono>

#include <malloc.h>

namespace {

using namespace Ortiva;
using namespace Testing;

constexpr int kFew = 10'000;
constexpr int kMany = 100'000;

/// A marker on each frame.
BinaryData PacketWith(int inMarkers)
{
    std::string markers;
    for (int frame = 0; frame < inMarkers; ++frame)
        markers +=
            Marker("Marker " + std::to_string(frame), std::to_string(frame), "5", "xmpDM:type='Chapter'");
    return BinaryData(MakePacket(Bag("xmpDM:Tracks", Track("xmpDM:frameRate='f25'", markers))));
}

/// Every marker is moved. False when the trim failed, which it does not say by itself.
bool ParseTrimAndSerialize(const BinaryData& inPacket)
{
    BinaryData trimmed = inPacket;
    TrimXMPToOutputRange(trimmed, TickTime::SecondsToTime(1), tzamediatypes::kTime_Max);
    return trimmed != inPacket;
}

bool PlaceOnASequence(const BinaryData& inPacket)
{
    const auto sequence = CV::SequenceFactory::CreateSequence(u"Output", {}, {});
    SetMarkersFromXMP(inPacket, kTime_Zero, tzamediatypes::kTime_Max, sequence, /*inDropPantry=*/true);
    return ZUL::Require<CV::IMarkerOwner>(sequence)->GetMarkers()->GetMarkerList().size() >= kFew;
}

void TenTimesTheMarkers(benchmark::State& ioState, bool (*inWork)(const BinaryData&))
{
    const auto secondsFor = [&](const BinaryData& inPacket) {
        const auto start = std::chrono::steady_clock::now();
        if (!inWork(inPacket))
            ioState.SkipWithError("The work was not done");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const BinaryData fewMarkers = PacketWith(kFew);
    const BinaryData manyMarkers = PacketWith(kMany);
    double few = 0;
    double many = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        few += secondsFor(fewMarkers);
        many += secondsFor(manyMarkers);
    }
    ioState.counters["time_ratio"] = many / few;
}

BENCHMARK_CAPTURE(TenTimesTheMarkers, Trim, ParseTrimAndSerialize)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TenTimesTheMarkers, Place, PlaceOnASequence)->Iterations(10)->Unit(benchmark::kMillisecond);

/// Gives back what was freed first, so that only what is held counts.
double HeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The heap that the sequence holds for each marker placed from a parsed packet, as an encode places them:
/// the marker, its place among the sequence's markers, and the undo steps of the sequence and of the marker.
void HeapOfAPlacedMarker(benchmark::State& ioState)
{
    const auto meta = std::make_shared<TXMPMeta>(ParsePacket(PacketWith(kMany)));
    double bytes = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        const auto sequence = CV::SequenceFactory::CreateSequence(u"Output", {}, {});
        const double before = HeapInUse();
        PlaceMarkersFromXMP(meta, sequence, /*inDropPantry=*/true);
        bytes = std::max(bytes, HeapInUse() - before);
        if (ZUL::Require<CV::IMarkerOwner>(sequence)->GetMarkers()->GetMarkerList().size() != kMany)
            ioState.SkipWithError("The markers were not placed");
    }
    ioState.counters["bytes_per_marker"] = bytes / kMany;
}

BENCHMARK(HeapOfAPlacedMarker)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Sandbox sandbox;
    CV::RegisterClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
