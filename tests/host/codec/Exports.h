#pragma once

#include "support/Host.h"
#include "support/Media.h"

#include <host/codec/Export.h>
#include <host/codec/Probe.h>
#include <host/foundation/PluginResults.h>

#include <gmock/gmock.h>

namespace Codec::Test {

using namespace Testing;
using namespace tzamediatypes;
using Path = std::filesystem::path;

TickTime Seconds(double inSeconds);

/// Raises when the file does not import.
SourceInfo InfoOf(const Path& inFile);

/// An export of the whole of a source, in the source's own formats, for a test to vary.
struct Job
{
    explicit Job(const Source& inSource, const Path& inOutputName = "out.mp4",
                 Container inContainer = Container::kMP4);
    explicit Job(const Path& inFile, const Path& inOutputName = "out.mp4",
                 Container inContainer = Container::kMP4);

    Job& Range(double inStartSeconds, double inEndSeconds);

    ExportResult Try(const ProgressCallback& inProgress = {});

    /// The output; raises when the export fails.
    Path Run();

    /// The frame as a preview shows it; raises when there is none.
    Picture Preview(double inSeconds = 0) const;

    RenderPlan plan;
    ExportSettings settings;
    ExportControl control;
};

/// inFirst, inFirst + 1, and so on.
std::vector<int> Counting(int inFirst, int inCount);

/// Keeps only the first share of the file's bytes.
Path Truncate(const Path& inFile, double inShare);

/// The names in the work folder, hidden ones included.
std::vector<std::string> WorkFiles();

} // namespace Codec::Test
