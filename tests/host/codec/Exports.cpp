/*
 * Builds exports for the tests and turns failed ones into exceptions where a test needs a finished
 * file. Constructing a job probes its source and fills the plan and settings from the answer. A
 * test may then change either before it calls Try, Run or Preview, which read them anew on each
 * call. The free functions give the times, number lists and work folder contents that tests
 * compare with.
 */
#include "Exports.h"

#include <host/foundation/Strings.h>

#include <numeric>

namespace Codec::Test {
namespace {

void Require(ZUL::Result inResult, const std::string& inStep)
{
    using namespace tzacore::utility;
    if (inResult != ZUL::kResultOK)
        throw std::runtime_error(inStep + " answered 0x" + UTF16to8(NumberToHexString(inResult)));
}

SourceInfo InfoOfSource(const Source& inSource)
{
    const ProbeResult probe = Probe(inSource);
    Require(probe.result, "the probe");
    return probe.info;
}

} // namespace

TickTime Seconds(double inSeconds)
{
    return TickTime::SecondsToTime(inSeconds);
}

SourceInfo InfoOf(const Path& inFile)
{
    return InfoOfSource(FileSource{Wide(inFile)});
}

Job::Job(const Source& inSource, const Path& inOutputName, Container inContainer)
    : settings{.path = Wide(WorkPath(inOutputName)), .container = inContainer}
{
    const SourceInfo info = InfoOfSource(inSource);
    // A stream the source lacks keeps its default plan and settings.
    if (info.video) {
        plan.video = {inSource};
        settings.video = {NearestEncodable(inContainer, info.video->format), info.video->frameRate};
        settings.end = info.video->duration;
    }
    if (info.audio) {
        plan.audio = {inSource};
        settings.audio = {static_cast<int>(info.audio->sampleRate.GetValue()), info.audio->channelType};
        // The longer stream decides the end: 2 s of video with 2.02 s of audio gives 2.02 s.
        settings.end = std::max(settings.end, info.audio->duration);
    }
}

Job::Job(const Path& inFile, const Path& inOutputName, Container inContainer)
    : Job(FileSource{Wide(inFile)}, inOutputName, inContainer)
{}

Job& Job::Range(double inStartSeconds, double inEndSeconds)
{
    settings.start = Seconds(inStartSeconds);
    settings.end = Seconds(inEndSeconds);
    return *this;
}

ExportResult Job::Try(const ProgressCallback& inProgress)
{
    return Export(plan, settings, control, inProgress);
}

Path Job::Run()
{
    const ExportResult outcome = Try();
    Require(outcome.result, "the export");
    // Of several files, as in a still sequence, this is the first.
    return outcome.files.front();
}

Picture Job::Preview(double inSeconds) const
{
    // The job must have video settings, so a source with audio alone cannot be previewed.
    const Bitmap bitmap = RenderFrame(plan, *settings.video, Seconds(inSeconds)).value();
    return Picture::FromBGRA(bitmap.format.width, bitmap.format.height, bitmap.pixels);
}

std::vector<int> Counting(int inFirst, int inCount)
{
    std::vector<int> numbers(inCount);
    std::iota(numbers.begin(), numbers.end(), inFirst);
    return numbers;
}

Path Truncate(const Path& inFile, double inShare)
{
    // The product is rounded down: half of 1001 bytes keeps 500.
    resize_file(inFile, static_cast<std::uintmax_t>(static_cast<double>(file_size(inFile)) * inShare));
    return inFile;
}

std::vector<std::string> WorkFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WorkPath()))
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so tests can only compare a sorted list.
    std::ranges::sort(names);
    return names;
}

} // namespace Codec::Test
