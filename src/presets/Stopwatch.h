#pragma once

#include "Trace.h"

#include <chrono>

namespace Ortiva {

/// Times work on a preset folder, from its construction, for the trace.
class Stopwatch
{
public:
    void TraceTimeTaken(std::string_view inWork, std::u16string_view inFolder) const
    {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - mStart;
        Trace(inWork, inFolder, " (Time taken (seconds) = ", seconds.count(), ")");
    }

private:
    const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

} // namespace Ortiva
