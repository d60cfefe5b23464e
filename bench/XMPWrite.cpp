// Writing XMP into outputs of about 400 MB, against copying them with cp.

#include "XMPWriter.h"
#include "support/Encoding.h"
#include "support/Media.h"
#include "support/XMP.h"

#include <ortiva/XMPPackets.h>

#include <host/media/ExporterManager.h>
#include <host/media/ParamIDs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include <malloc.h>

namespace {

using namespace Ortiva;
using namespace Testing;
namespace fs = std::filesystem;

// The two identifiers select the exporter module in MakeJob, and the output name is where
// LargeOutput looks for a file to reuse.
struct Format
{
    std::uint32_t classID;
    std::uint32_t fileType;
    const char* output;
};

constexpr Format kMP4{RQ::kExporterClassKOV, RQ::kFileTypeH264, "large.mp4"};
constexpr Format kQuickTime{RQ::kExporterClassHost, RQ::kFileTypeQuickTime, "large.mov"};
constexpr Format kWave{RQ::kExporterClassHost, RQ::kFileTypeWave, "large.wav"};

/// The reserved space is that for a source without XMP.
constexpr std::size_t kFits = 10;
constexpr std::size_t kOutgrows = 100'000;

/// Noise does not compress, so a short movie of it is large.
fs::path MakeSource(const Format& inFormat)
{
    // At 16 bits a sample this is 2100 s x 48,000 x 2 channels x 2 bytes, or 403.2 MB.
    if (inFormat.fileType == RQ::kFileTypeWave)
        return MakeMedia("source.wav", "-f lavfi -i sine=duration=2100:sample_rate=48000 -ac 2");
    // A yuv420p frame takes 1280 x 720 x 1.5 = 1,382,400 bytes, so 290 of them make about 401 MB
    // before the encode.
    return MakeMedia("source.avi",
                     "-f rawvideo -s 1280x720 -pix_fmt yuv420p -r 25 -i /dev/urandom -frames:v 290 -c copy");
}

/// An output as the exporter leaves it. Made once for each format.
fs::path LargeOutput(const Format& inFormat)
{
    const fs::path output = WorkPath(inFormat.output);
    // A file already there is taken as it is, so a change to the source or the encode settings
    // shows only once it is deleted.
    if (exists(output))
        return output;
    const fs::path source = MakeSource(inFormat);
    const DebugSwitch noXMP("KOV.Ortiva.NoXMP");
    Job job(MakeEncoder(OpenSource(source), inFormat.fileType));
    SV::SetParamValue(*Ask(job.encoder, &IEncoder::GetExportParamContainer), RQ::kParamVideoQuality, 1);
    if (Failed(job.Run(output)))
        throw std::runtime_error("The encode failed");
    remove(source);
    return output;
}

XMPJob MakeJob(const Format& inFormat, const fs::path& inOutput, const std::string& inText)
{
    const auto manager = ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);
    return {.exporterModule = manager->FindExporterModule(inFormat.fileType, inFormat.classID),
            .outputSettings = RQ::OutputSettings(),
            .outputFiles = {Wide(inOutput)},
            .sourceXMP = BinaryData(MakePacket("<own:text>" + inText + "</own:text>")),
            .options = GetDefaultXMPExportOptions()};
}

template <class Work>
double SecondsFor(Work inWork)
{
    const auto start = std::chrono::steady_clock::now();
    inWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Answers the peak of this process's memory since the last call, in KiB.
long TakePeakMemory()
{
    // The loop stops with the stream just behind the label, so the next read takes its number.
    // Without the label that read fails and the peak stays 0.
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    long peak = 0;
    status >> peak;
    // Free heap goes back to the kernel first, so that the peak, which writing 5 resets to the
    // current resident size, starts low.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

void WriteXMP(benchmark::State& ioState, const Format& inFormat, std::size_t inTextSize)
{
    const fs::path output = LargeOutput(inFormat);
    const fs::path copy = WorkPath("copy");
    const std::string text = "Text " + std::string(inTextSize, 'x');
    double copying = 0;
    double writing = 0;
    long memory = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        // Each iteration writes into a fresh copy, so no packet from the last one is in the way. A
        // reflink would share blocks instead of moving the data, and cp would look nearly free.
        copying += SecondsFor([&] { OutputOf({"cp", "--reflink=never", output, copy}); });

        XMPJob job = MakeJob(inFormat, copy, text);
        TakePeakMemory();
        // The call above drops the peak reached so far, and this one reads the baseline after that
        // reset. What the peak gains over it is the cost of the write.
        const long before = TakePeakMemory();
        writing += SecondsFor([&] { static_cast<void>(WriteXMPToOutputFile(job).Commit()); });
        memory = std::max(memory, TakePeakMemory() - before);

        // The result of Commit is discarded, so finding the whole text in the file is what shows
        // that the write worked.
        BinaryData written;
        ReadXMPData(Wide(copy), written);
        if (written.GetBytes().find(text) == std::string_view::npos)
            ioState.SkipWithError("The packet was not written");
        remove(copy);
    }
    ioState.counters["file_MB"] = static_cast<double>(file_size(output)) / 1e6;
    // A ratio of totals: 1 s of writing against 4 s of copying gives 0.25. The benchmark library's
    // own time spans the whole loop body, copy and check included.
    ioState.counters["time_to_cp"] = writing / copying;
    ioState.counters["memory_KiB"] = static_cast<double>(memory);
}

BENCHMARK_CAPTURE(WriteXMP, MP4Fits, kMP4, kFits)->Iterations(5);
BENCHMARK_CAPTURE(WriteXMP, MP4Outgrows, kMP4, kOutgrows)->Iterations(5);
BENCHMARK_CAPTURE(WriteXMP, QuickTimeFits, kQuickTime, kFits)->Iterations(5);
BENCHMARK_CAPTURE(WriteXMP, QuickTimeOutgrows, kQuickTime, kOutgrows)->Iterations(5);
BENCHMARK_CAPTURE(WriteXMP, WaveFits, kWave, kFits)->Iterations(5);
BENCHMARK_CAPTURE(WriteXMP, WaveOutgrows, kWave, kOutgrows)->Iterations(5);

} // namespace
