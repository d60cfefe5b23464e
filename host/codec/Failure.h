#pragma once

#include <host/foundation/PluginResults.h>

#include <stop_token>

// Inside this layer, failures travel as exceptions. Each public function turns them into its result.
namespace Codec {

/// A source cannot be read. The result is an importer code.
struct SourceFailure
{
    ZUL::Result result;
};

/// Rendering or writing cannot go on. The result is an exporter code, or kResultCancelled.
struct Failure
{
    ZUL::Result result;
};

inline void ThrowIfStopped(const std::stop_token& inStop)
{
    if (inStop.stop_requested())
        throw Failure{ZUL::kResultCancelled};
}

} // namespace Codec
