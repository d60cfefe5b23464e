#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

/// Trace sources and debug switches, safe on any thread. The environment gives their first values:
///
///     ORTIVA_TRACE=Ortiva=6,ZUL=6
///     ORTIVA_DEBUG=DumpProject,KOV.Ortiva.NoXMP
namespace tzacore::debug {

/// True when the source is set to inLevel or higher.
bool TraceEnabled(std::string_view inSource, int inLevel);

/// Level 0 turns the source off.
void SetTraceLevel(std::string_view inSource, int inLevel);

/// Rises with each SetTraceLevel and is never 0, so that a caller can keep TraceEnabled's answer.
std::uint32_t TraceChangeCount();

/// Writes "<thread id> <source> <level> text" and a line end, whether the source is on or not.
void Trace(std::string_view inSource, int inLevel, std::string_view inText);

/// Sends trace lines to inSink, one at a time, in place of standard error. An empty sink undoes that.
void SetTraceSink(std::function<void(std::string_view inLine)> inSink);

/// False for a switch that nobody set.
bool GetDebugSwitch(std::string_view inName);
void SetDebugSwitch(std::string_view inName, bool inOn);

} // namespace tzacore::debug
