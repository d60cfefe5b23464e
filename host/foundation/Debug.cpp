/*
 * Keeps trace levels and debug switches, both read at first use from environment variables and
 * changeable later. Trace formats a line and passes it to the sink, or to stderr if none is set.
 * It does not check the level itself, which is left to callers of TraceEnabled.
 */
#include <host/foundation/Debug.h>

#include "System.h"

#include <host/foundation/Strings.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>

#include <unistd.h>

namespace tzacore::debug {
namespace {

/// Numbers by name, first read from a variable of the form "name=number,name"; a bare name counts as on.
class Settings
{
public:
    explicit Settings(const char* inVariable)
    {
        std::istringstream entries{std::string(system::Environment(inVariable))};
        for (std::string entry; std::getline(entries, entry, ',');) {
            const std::size_t equals = entry.find('=');
            // With "a=3,b", a gets 3 and b gets kOn, the largest int, which enables every level. A
            // number that cannot be converted counts as 0.
            mValues[entry.substr(0, equals)] =
                equals == std::string::npos
                    ? kOn
                    : utility::StringToNumber<int>(entry.substr(equals + 1)).value_or(0);
        }
    }

    int Get(std::string_view inName) const
    {
        const std::lock_guard lock(mLock);
        const auto found = mValues.find(inName);
        // A name that was never set has level 0, so TraceEnabled holds for it only at level 0 or
        // below.
        return found == mValues.end() ? 0 : found->second;
    }

    void Set(std::string_view inName, int inValue)
    {
        const std::lock_guard lock(mLock);
        mValues[std::string(inName)] = inValue;
    }

private:
    static constexpr int kOn = std::numeric_limits<int>::max();

    mutable std::mutex mLock;
    std::map<std::string, int, std::less<>> mValues;
};

struct DebugState
{
    Settings traceLevels{"ORTIVA_TRACE"};
    Settings switches{"ORTIVA_DEBUG"};
    std::atomic<std::uint32_t> traceChangeCount = 1;
    std::mutex sinkLock;
    std::function<void(std::string_view)> sink;
};

DebugState& State()
{
    return system::Immortal<DebugState>();
}

} // namespace

bool TraceEnabled(std::string_view inSource, int inLevel)
{
    return State().traceLevels.Get(inSource) >= inLevel;
}

void SetTraceLevel(std::string_view inSource, int inLevel)
{
    State().traceLevels.Set(inSource, inLevel);
    // Counted after the level is stored, so whoever sees the new count also finds the new level.
    ++State().traceChangeCount;
}

std::uint32_t TraceChangeCount()
{
    return State().traceChangeCount;
}

void Trace(std::string_view inSource, int inLevel, std::string_view inText)
{
    const std::string line = '<' + std::to_string(gettid()) + "> <" + std::string(inSource) + "> <" +
                             std::to_string(inLevel) + "> " + std::string(inText) + '\n';
    // Held while the sink runs, which keeps lines whole and means that the old sink is no longer
    // running once SetTraceSink returns. A sink must not call Trace or SetTraceSink, since the
    // mutex is not recursive.
    const std::lock_guard lock(State().sinkLock);
    if (State().sink)
        State().sink(line);
    else
        std::fwrite(line.data(), 1, line.size(), stderr);
}

void SetTraceSink(std::function<void(std::string_view)> inSink)
{
    const std::lock_guard lock(State().sinkLock);
    State().sink = std::move(inSink);
}

bool GetDebugSwitch(std::string_view inName)
{
    return State().switches.Get(inName) != 0;
}

void SetDebugSwitch(std::string_view inName, bool inOn)
{
    State().switches.Set(inName, inOn ? 1 : 0);
}

} // namespace tzacore::debug
