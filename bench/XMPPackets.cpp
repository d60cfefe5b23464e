// How the memory and the time of the work on a packet grow with the packet, in four shapes, for reading,
// trimming and writing a packet and for all that an encode does with it. Memory is the peak of the process's
// resident set beyond where it stood before the work, per byte of the larger packet; for the encode, beyond
// what the same work takes without a packet, and the packet's own bytes count. A time ratio of 10 is linear.
// Packets whose names or prefixes are chosen to make the work hard are measured against ordinary ones, and
// the memory of all that ortiva-encode does with a packet in seven shapes.

#include "XMPTrimming.h"
#include "XMPWriter.h"
#include "support/Host.h"
#include "support/Media.h"
#include "support/Sandbox.h"
#include "support/XMP.h"

#include <ortiva/XMPOptions.h>

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterManager.h>

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <fstream>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Ortiva;
using namespace Testing;
namespace fs = std::filesystem;

constexpr int kTenfold = 10;

std::string Number(int inNumber)
{
    std::string digits = std::to_string(inNumber);
    return std::string(7 - std::min<std::size_t>(7, digits.size()), '0') + digits;
}

/// About 30 bytes each.
std::string ManyNames(int inCount)
{
    std::string properties;
    for (int i = 0; i < inCount; ++i)
        properties += "<own:p" + Number(i) + ">v</own:p" + Number(i) + ">";
    return MakePacket(properties);
}

/// Each 60 levels deep, about 2.4 kB.
std::string DeepStructs(int inCount)
{
    constexpr int kLevels = 60;
    std::string properties;
    for (int i = 0; i < inCount; ++i) {
        std::string value = "<own:leaf>x</own:leaf>";
        for (int level = 0; level < kLevels; ++level)
            value = "<own:s" + std::to_string(level) + " rdf:parseType='Resource'>" + value + "</own:s" +
                    std::to_string(level) + ">";
        properties +=
            "<own:d" + Number(i) + " rdf:parseType='Resource'>" + value + "</own:d" + Number(i) + ">";
    }
    return MakePacket(properties);
}

/// Ten values of a tenth each, with a character to escape now and then.
std::string LongValues(int inBytes)
{
    std::string text;
    for (int i = 0; i < inBytes / 10; ++i)
        text += i % 64 == 0 ? "&amp;" : "x";
    std::string properties;
    for (int i = 0; i < 10; ++i)
        properties += "<own:long" + std::to_string(i) + ">" + text + "</own:long" + std::to_string(i) + ">";
    return MakePacket(properties);
}

/// About 110 bytes each, one on each frame of the rate.
std::string MarkersAtRate(int inCount, std::string_view inRate)
{
    std::string markers;
    for (int frame = 0; frame < inCount; ++frame)
        markers +=
            Marker("Marker " + std::to_string(frame), std::to_string(frame), "5", "xmpDM:type='Chapter'");
    return MakePacket(Bag("xmpDM:Tracks", Track("xmpDM:frameRate='" + std::string(inRate) + "'", markers)));
}

std::string ManyMarkers(int inCount)
{
    return MarkersAtRate(inCount, "f25");
}

/// Each in a namespace and with a prefix of its own, about 60 bytes.
std::string OwnNamespaces(int inCount)
{
    std::string properties;
    for (int i = 0; i < inCount; ++i) {
        const std::string prefix = (i % 2 == 0 ? "a" : "b") + Number(i);
        properties += "<" + prefix + ":v xmlns:" + prefix + "='http://example.org/" + Number(i) + "/'>v</" +
                      prefix + ":v>";
    }
    return MakePacket(properties);
}

/// As OwnNamespaces, but the first half take the prefixes that the writer makes up, from ns<N + 2> on, and
/// the second half bind one prefix each time anew, so that the writer must make up a prefix for each.
std::string CrowdedPrefixes(int inCount)
{
    const int half = inCount / 2;
    std::string properties;
    for (int i = 0; i < inCount; ++i) {
        const std::string prefix = i < half ? "ns" + std::to_string(half + 2 + i) : "q";
        properties += "<" + prefix + ":v xmlns:" + prefix + "='http://example.org/" + Number(i) + "/'>v</" +
                      prefix + ":v>";
    }
    return MakePacket(properties);
}

/// As ManyNames, but only names whose hash, by the standard library's unkeyed one, falls into the first 64th
/// of a table with room for twice as many: what a packet made against that hash would hold.
std::string CraftedNames(int inCount)
{
    const std::size_t tableSize = std::bit_ceil(2 * static_cast<std::size_t>(inCount));
    const std::hash<std::string_view> hash;
    const std::size_t spaceHash = hash("http://example.org/own/");
    std::string properties;
    for (int candidate = 0, count = 0; count < inCount; ++candidate) {
        const std::string name = "p" + Number(candidate);
        if (((hash(name) * 31 + spaceHash) & (tableSize - 1)) >= tableSize / 64)
            continue;
        properties += "<own:" + name + ">v</own:" + name + ">";
        ++count;
    }
    return MakePacket(properties);
}

/// Fields given as attributes of one element, about 20 bytes each.
std::string ManyAttributes(int inCount)
{
    std::string fields;
    for (int i = 0; i < inCount; ++i)
        fields += " own:a" + Number(i) + "='v'";
    return MakePacket("<own:holder><rdf:Description" + fields + "/></own:holder>");
}

/// Fields given as attributes, as many to an element as the reader takes, about 20 bytes each.
std::string AttributesOfManyElements(int inCount)
{
    constexpr int kToAnElement = 8'000;
    std::string structs;
    for (int first = 0; first < inCount; first += kToAnElement) {
        std::string fields;
        for (int i = first; i < std::min(inCount, first + kToAnElement); ++i)
            fields += " own:a" + Number(i) + "='v'";
        structs +=
            "<own:h" + Number(first) + "><rdf:Description" + fields + "/></own:h" + Number(first) + ">";
    }
    return MakePacket(structs);
}

/// As ManyMarkers, but all within the first 20 ms, so that every marker lies inside a short source.
std::string MarkersInsideTheRange(int inCount)
{
    return MarkersAtRate(inCount, "f10000000");
}

struct Shape
{
    std::string (*make)(int);
    int smallSize; ///< in the units of make
};

constexpr Shape kManyNames{ManyNames, 80'000};
constexpr Shape kDeepStructs{DeepStructs, 1'000};
constexpr Shape kLongValues{LongValues, 2'400'000};
constexpr Shape kManyMarkers{ManyMarkers, 22'000};
constexpr Shape kOwnNamespaces{OwnNamespaces, 20'000};
constexpr Shape kCrowdedPrefixes{CrowdedPrefixes, 20'000};
constexpr Shape kCraftedNames{CraftedNames, 80'000};
constexpr Shape kManyAttributes{ManyAttributes, 120'000};
constexpr Shape kMarkersInsideTheRange{MarkersInsideTheRange, 22'000};
constexpr Shape kAttributesOfManyElements{AttributesOfManyElements, 120'000};

long StatusKiB(const char* inField)
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == inField) {
            long value = 0;
            status >> value;
            return value;
        }
    }
    return 0;
}

/// Gives back what was freed, and starts a new peak from here. Answers the resident set in KiB.
long StartMeasuring()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS:");
}

struct Cost
{
    double seconds = 0;
    double bytes = 0; ///< of peak memory beyond the start
};

/// inPrepare runs before the measured part, inWork is measured.
Cost Measure(const std::function<std::function<void()>()>& inPrepare)
{
    const std::function<void()> work = inPrepare();
    const long before = StartMeasuring();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, 1024.0 * static_cast<double>(StatusKiB("VmHWM:") - before)};
}

TickTime Seconds(int inSeconds)
{
    return TickTime::SecondsToTime(inSeconds);
}

/// Each work is given the packet and answers what it measures.
using Work = std::function<void()> (*)(const std::string&);

std::function<void()> Parse(const std::string& inPacket)
{
    return [&] { benchmark::DoNotOptimize(TXMPMeta::ParseFromBuffer(inPacket)); };
}

std::function<void()> Serialize(const std::string& inPacket)
{
    auto meta = std::make_shared<TXMPMeta>(TXMPMeta::ParseFromBuffer(inPacket));
    return [meta] { benchmark::DoNotOptimize(meta->SerializeToBuffer()); };
}

/// The steps of TrimXMPToOutputRange between reading and writing; every marker is moved.
std::function<void()> Trim(const std::string& inPacket)
{
    auto meta = std::make_shared<TXMPMeta>(TXMPMeta::ParseFromBuffer(inPacket));
    return [meta] {
        RemoveIngredientsOutsideWindow(*meta, Seconds(1), tzamediatypes::kTime_Max);
        ClipTrackMarkersToRange(*meta, Seconds(1), tzamediatypes::kTime_Max);
        TrimPantryToRange(*meta, Seconds(1), tzamediatypes::kTime_Max);
        MoveIngredientsIntoWindow(*meta, Seconds(1), tzamediatypes::kTime_Max);
    };
}

/// From the source's packet to the output file that holds it, with the default options. The packet is made in
/// the measured part, so that its own bytes count.
std::function<void()> Encode(const std::string& inPacket)
{
    static const fs::path movie = MakeFourColours("movie.mp4", {.seconds = 0.2, .audio = false});
    const fs::path output = WorkPath("output.mp4");
    copy_file(movie, output, fs::copy_options::overwrite_existing);
    return [&inPacket, output] {
        XMPJob job{.exporterModule = ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID)
                                         ->FindExporterModule(RQ::kFileTypeH264, RQ::kExporterClassKOV),
                   .outputSettings = RQ::OutputSettings(),
                   .outputFiles = {Wide(output)},
                   .sourceXMP = BinaryData(std::string(inPacket)),
                   .options = GetDefaultXMPExportOptions(),
                   .inPoint = kTime_Zero,
                   .outPoint = tzamediatypes::kTime_Max};
        const SidecarFile notNeeded = WriteXMPToOutputFile(job);
    };
}

void TenTimesThePacket(benchmark::State& ioState, const Shape& inShape, Work inWork)
{
    const std::string none;
    const std::string small = inShape.make(inShape.smallSize);
    const std::string large = inShape.make(inShape.smallSize * kTenfold);
    Cost baseline;
    Cost few;
    Cost many;
    for ([[maybe_unused]] const auto iteration : ioState) {
        const auto run = [&](const std::string& inPacket, Cost& ioTotal) {
            const Cost cost = Measure([&] { return inWork(inPacket); });
            ioTotal.seconds += cost.seconds;
            ioTotal.bytes = std::max(ioTotal.bytes, cost.bytes);
        };
        if (inWork == Encode)
            run(none, baseline);
        run(small, few);
        run(large, many);
    }
    const auto size = static_cast<double>(large.size());
    ioState.counters["packet_MB"] = size / 1e6;
    ioState.counters["memory_per_byte"] = (many.bytes - baseline.bytes) / size;
    ioState.counters["time_ratio"] = (many.seconds - baseline.seconds) / (few.seconds - baseline.seconds);
}

/// A packet whose names or prefixes are chosen to make the work hard, against an ordinary one of about the
/// same size and shape, at the smaller size and at the larger. A time per byte ratio of 1 means that the
/// choice costs nothing.
void CraftedAgainstOrdinary(benchmark::State& ioState, const Shape& inCrafted, const Shape& inOrdinary,
                            Work inWork)
{
    struct Size
    {
        std::string name;
        std::string crafted;
        std::string ordinary;
        Cost hard;
        Cost usual;
    };
    std::vector<Size> sizes;
    for (const auto& [factor, name] : {std::pair(1, "small"), std::pair(kTenfold, "large")})
        sizes.push_back({name, inCrafted.make(inCrafted.smallSize * factor),
                         inOrdinary.make(inOrdinary.smallSize * factor)});
    for ([[maybe_unused]] const auto iteration : ioState) {
        for (Size& size : sizes) {
            size.hard.seconds += Measure([&] { return inWork(size.crafted); }).seconds;
            size.usual.seconds += Measure([&] { return inWork(size.ordinary); }).seconds;
        }
    }
    for (const Size& size : sizes) {
        const double bytes = static_cast<double>(size.crafted.size());
        const double sizeRatio = bytes / static_cast<double>(size.ordinary.size());
        ioState.counters[size.name + "_MB"] = bytes / 1e6;
        ioState.counters[size.name + "_time_per_byte_ratio"] =
            size.hard.seconds / size.usual.seconds / sizeRatio;
    }
}

/// The peak resident set of one run of ortiva-encode, in bytes, or this process's resident set when that is
/// larger.
double PeakOfEncodeCommand(const fs::path& inSource)
{
    std::string command = ORTIVA_ENCODE;
    std::string source = inSource.string();
    std::string output = WorkPath("command.wav").string();
    char* const arguments[] = {command.data(), source.data(), output.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    StartMeasuring();
    const int failure = posix_spawn(&child, command.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw std::system_error(failure, std::generic_category(), "posix_spawn");
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ortiva-encode failed");
    return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

/// All that ortiva-encode does with a source's packet, from the import to the output, in the memory that it
/// takes beyond an encode of the same source without one.
void ThroughTheEncodeCommand(benchmark::State& ioState, const Shape& inShape)
{
    // A child's peak counts the peak of this process when it starts the child, so the packet is not kept.
    std::size_t packetSize = 0;
    const fs::path withPacket = [&] {
        const std::string packet = inShape.make(inShape.smallSize * kTenfold);
        packetSize = packet.size();
        return MakeSoundWithPacket("with packet.wav", packet);
    }();
    const fs::path without = MakeSoundWithPacket("without packet.wav", "");
    double peakWith = 0;
    double peakWithout = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        peakWithout = std::max(peakWithout, PeakOfEncodeCommand(without));
        peakWith = std::max(peakWith, PeakOfEncodeCommand(withPacket));
    }
    const auto size = static_cast<double>(packetSize);
    ioState.counters["packet_MB"] = size / 1e6;
    ioState.counters["memory_per_byte"] = (peakWith - peakWithout) / size;
}

#define THROUGH_THE_ENCODE_COMMAND(shape)                                                                    \
    BENCHMARK_CAPTURE(ThroughTheEncodeCommand, shape, k##shape)->Iterations(1)->Unit(benchmark::kMillisecond)

THROUGH_THE_ENCODE_COMMAND(ManyNames);
THROUGH_THE_ENCODE_COMMAND(DeepStructs);
THROUGH_THE_ENCODE_COMMAND(ManyMarkers);
THROUGH_THE_ENCODE_COMMAND(MarkersInsideTheRange);
THROUGH_THE_ENCODE_COMMAND(ManyAttributes);
THROUGH_THE_ENCODE_COMMAND(AttributesOfManyElements);
THROUGH_THE_ENCODE_COMMAND(OwnNamespaces);

#define CRAFTED_AGAINST_ORDINARY(crafted, ordinary, work)                                                    \
    BENCHMARK_CAPTURE(CraftedAgainstOrdinary, crafted##_##work, k##crafted, k##ordinary, work)               \
        ->Iterations(3)                                                                                      \
        ->Unit(benchmark::kMillisecond)

CRAFTED_AGAINST_ORDINARY(CrowdedPrefixes, OwnNamespaces, Serialize);
CRAFTED_AGAINST_ORDINARY(CrowdedPrefixes, OwnNamespaces, Encode);
CRAFTED_AGAINST_ORDINARY(CraftedNames, ManyNames, Parse);
CRAFTED_AGAINST_ORDINARY(CraftedNames, ManyNames, Encode);

#define EACH_WORK(shape)                                                                                     \
    BENCHMARK_CAPTURE(TenTimesThePacket, shape##_Parse, k##shape, Parse)                                     \
        ->Iterations(3)                                                                                      \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(TenTimesThePacket, shape##_Trim, k##shape, Trim)                                       \
        ->Iterations(3)                                                                                      \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(TenTimesThePacket, shape##_Serialize, k##shape, Serialize)                             \
        ->Iterations(3)                                                                                      \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(TenTimesThePacket, shape##_Encode, k##shape, Encode)                                   \
        ->Iterations(3)                                                                                      \
        ->Unit(benchmark::kMillisecond)

EACH_WORK(ManyNames);
EACH_WORK(DeepStructs);
EACH_WORK(LongValues);
EACH_WORK(ManyMarkers);

} // namespace
