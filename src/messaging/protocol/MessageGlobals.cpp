/*
 * Keeps both digest switches in one process-wide optional that is filled by whichever access comes
 * first, so create must run before the getters and setters for its values to count.
 */
#include "protocol/MessageGlobals.h"

#include "core/ProcessWide.h"

#include <optional>

namespace TqObjects::RelaywireData {
namespace {

using Switches = MessageGlobals::Switches;

ProcessWide<std::optional<Switches>> gSwitches;

template <class Access>
auto useSwitches(Access inAccess, Switches inFirstValues = {})
{
    return gSwitches.use([&](std::optional<Switches>& ioSwitches) {
        // The first values matter only while the optional is empty. A first call of
        // setDigest(false) thus leaves authentication at its default, on.
        return inAccess(ioSwitches ? *ioSwitches : ioSwitches.emplace(inFirstValues));
    });
}

} // namespace

void MessageGlobals::create(Switches inSwitches)
{
    useSwitches([](const Switches&) {}, inSwitches);
}

void MessageGlobals::destroy()
{
    // The next access fills the switches anew, with both on unless it is create that brings other
    // values.
    gSwitches.exchange(std::nullopt);
}

bool MessageGlobals::getAuthentication()
{
    return useSwitches([](const Switches& inSwitches) { return inSwitches.authentication; });
}

void MessageGlobals::setAuthentication(bool inIsOn)
{
    useSwitches([&](Switches& ioSwitches) { ioSwitches.authentication = inIsOn; });
}

bool MessageGlobals::getDigest()
{
    return useSwitches([](const Switches& inSwitches) { return inSwitches.digest; });
}

void MessageGlobals::setDigest(bool inIsOn)
{
    useSwitches([&](Switches& ioSwitches) { ioSwitches.digest = inIsOn; });
}

} // namespace TqObjects::RelaywireData
