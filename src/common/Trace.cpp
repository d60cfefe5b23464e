#include "Trace.h"

#include <host/foundation/Debug.h>
#include <host/foundation/Strings.h>

namespace Ortiva {
namespace {

constexpr std::string_view kTraceSource = "Ortiva";
constexpr int kTraceLevel = 6;

} // namespace

bool IsTracing()
{
    // Asking takes the host's lock, so each thread keeps the answer until a trace level changes.
    thread_local std::uint32_t askedAt = 0;
    thread_local bool enabled = false;

    if (const std::uint32_t changeCount = tzacore::debug::TraceChangeCount(); changeCount != askedAt) {
        askedAt = changeCount;
        enabled = tzacore::debug::TraceEnabled(kTraceSource, kTraceLevel);
    }
    return enabled;
}

void WriteTraceLine(std::string_view inText)
{
    tzacore::debug::Trace(kTraceSource, kTraceLevel, inText);
}

void AppendToTrace(std::ostream& ioLine, std::u16string_view inText)
{
    ioLine << tzacore::utility::UTF16to8(inText);
}

} // namespace Ortiva
