// The process as a whole: start, stop, pumping and reporting.

#include "runtime/Relaywire.h"

#include "core/ProcessWide.h"
#include "os/UserIds.h"
#include "protocol/Diagnostics.h"
#include "protocol/MessageGlobals.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireSetupThread.h"
#include "runtime/RelaywireThread.h"
#include "targets/DefaultConnector.h"
#include "targets/ProcessStream.h"

namespace TqObjects {
namespace {

constexpr std::int64_t kSecondsBetweenRefreshes = 60;

/// Holds a lock from start to stop, so that the thread which made the first one stays the main thread.
/// Its own lock lets one thread at a time start the library.
ProcessWide<std::unique_ptr<TqLock>> gMainThreadRegistration;

// Zero at first, so the first pump refreshes.
std::atomic<std::int64_t> gLastRefresh;

void createMessageGlobals()
{
    RelaywireData::MessageGlobals::Switches switches;
    // Without a connector the switches keep their defaults. The settings are those for this
    // process's own specifier, not for the targets it writes to.
    if (const auto connector = getDefaultConnector()) {
        const TqString own = connector->getTargetSpecifier(RelaywireConnector::kOwnIndex);
        switches = {connector->getMessageAuthentication(own), connector->getMessageDigest(own)};
    }
    RelaywireData::MessageGlobals::create(switches);
}

void refreshConnectorWhenDue()
{
    // With the last refresh at 1000, a pump at 1059 returns here and one at 1060 refreshes.
    const std::int64_t now = os::nowSeconds();
    if (now - gLastRefresh < kSecondsBetweenRefreshes)
        return;
    // Set before the refresh, so that pumps which run during a slow one do not start another.
    gLastRefresh = now;
    if (const auto connector = getDefaultConnector())
        connector->refresh(/*inForce=*/false);
}

bool pumpEndpoint(Relaywire& ioEndpoint, unsigned inFlags)
{
    bool dispatched = false;
    if (inFlags & Relaywire::kPumpIncoming) {
        // Goes on until nothing is left, so a message that a handler sends to this same endpoint
        // is still dispatched in this round.
        while (ioEndpoint.processIncoming(kNoSerial, Dispatching::kDispatch))
            dispatched = true;
    }
    // Comes after the handlers, so that what they have queued is offered in the same round.
    if (inFlags & Relaywire::kPumpOutgoing)
        ioEndpoint.pumpOutgoing();
    return dispatched;
}

TqString reportOn(const RelaywireContext& inContext)
{
    // All parts of the report hang their nodes under this one path.
    const TqString root = concat('/', inContext.getSpecifier());
    TqString report;
    inContext.appendDiagnostics(report, root);
    inContext.getThread()->appendDiagnostics(report, root);
    inContext.appendEndpointDiagnostics(report, concat(root, "/instances"), "Instances");
    if (const auto connector = RelaywireContext::getConnector())
        connector->appendDiagnostics(report, root);
    return report;
}

} // namespace

bool Relaywire::init(const TqString& inSpecifier, SetupMode inMode)
{
    return gMainThreadRegistration.use([&](std::unique_ptr<TqLock>& ioRegistration) {
        // A repeated call keeps the first registration, and with it the main thread.
        if (!ioRegistration)
            ioRegistration = std::make_unique<TqLock>();
        os::initUserIds();
        openProcessStream(inSpecifier);
        // Must precede createMessageGlobals, which reads its switches from this connector.
        createDefaultConnector(inSpecifier);
        createMessageGlobals();
        // This waits for a set-up that is still running in the background, so a second call sees
        // the context of the first and does not start another.
        if (getGlobalContext())
            return false;
        return inMode == SetupMode::kSynchronous ? RelaywireSetupThread::setUpNow(inSpecifier)
                                                 : RelaywireSetupThread::startSetup(inSpecifier);
    });
}

bool Relaywire::shutdown()
{
    // The wait for a background set-up matters here too: a context still in the making is found
    // and closed, not left behind.
    if (!getGlobalContext())
        return false;
    RelaywireContext::install(nullptr);
    // Another thread may have installed a context since. It still needs the parts released below,
    // so they stay.
    if (RelaywireContext::getInstalled())
        return false;
    // A later init then registers its own thread as the main one. The other parts go in the
    // reverse order of their creation in init, so the message globals go before the connector they
    // were read from.
    gMainThreadRegistration.exchange(nullptr);
    RelaywireData::MessageGlobals::destroy();
    destroyDefaultConnector();
    releaseProcessStream();
    os::releaseUserIds();
    return true;
}

Relaywire::Context Relaywire::getGlobalContext()
{
    static std::atomic<bool> wasAsked;
    // The first call waits in any case, later ones only while no context is installed. Once the
    // library is up, a call costs just the two checks.
    if (!wasAsked.exchange(true) || !RelaywireContext::getInstalled())
        RelaywireSetupThread::waitForSetup();
    return RelaywireContext::getInstalled();
}

Relaywire::Context Relaywire::orGlobal(const Context& inContext)
{
    return inContext ? inContext : getGlobalContext();
}

std::shared_ptr<Relaywire> Relaywire::getMainEndpoint(const Context& inContext)
{
    const Context context = orGlobal(inContext);
    return context ? context->getMainEndpoint() : nullptr;
}

void Relaywire::setMainEndpoint(const std::shared_ptr<Relaywire>& inEndpoint, const Context& inContext)
{
    if (const Context context = orGlobal(inContext))
        context->setMainEndpoint(inEndpoint);
}

std::shared_ptr<Relaywire> Relaywire::findEndpoint(const TqString& inSpecifier, const Context& inContext)
{
    const Context context = orGlobal(inContext);
    return context ? context->findEndpoint(inSpecifier) : nullptr;
}

TqString Relaywire::getOwnSpecifier()
{
    const Context context = getGlobalContext();
    return context ? context->getSpecifier() : TqString();
}

TqString Relaywire::getLaunchParameters()
{
    // Waits even when a context is installed already, where getGlobalContext may skip it, because
    // the parameters are read from the pump thread's values.
    RelaywireSetupThread::waitForSetup();
    return getPingValue(Query::kLaunchParameters);
}

bool Relaywire::isStartupScreenSuppressed()
{
    return getLaunchParameters().contains(LaunchSwitch::kNoStartupScreen);
}

bool Relaywire::pump(unsigned inFlags, const Context& inContext)
{
    // A caller that names no context gets false at once during a set-up, where orGlobal would
    // block it until the set-up ends.
    const Context context =
        !inContext && RelaywireSetupThread::isSetupRunning() ? nullptr : orGlobal(inContext);
    if (!context)
        return false;
    refreshConnectorWhenDue();

    // Other processes that query the status see this value while handlers run, since the pump
    // thread answers them meanwhile.
    context->getThread()->setPingValue(Query::kStatus, Status::kPumping);
    // Gathered with |= and not ||, which would skip the remaining endpoints after the first that
    // dispatched.
    bool dispatched = false;
    // By index, so that the endpoints which handlers add are pumped too.
    for (int index = 0; const auto endpoint = context->getEndpoint(index); ++index)
        dispatched |= pumpEndpoint(*endpoint, inFlags);
    context->getThread()->setPingValue(Query::kStatus, Status::kIdle);
    return dispatched;
}

bool Relaywire::setPingValue(const TqString& inName, const TqString& inValue)
{
    const auto thread = getPumpThread();
    return thread && thread->setPingValue(inName, inValue);
}

TqString Relaywire::getPingValue(const TqString& inName)
{
    const auto thread = getPumpThread();
    return thread ? thread->getPingValue(inName) : TqString();
}

bool Relaywire::setPingHandler(const TqString& inName, std::shared_ptr<MsgHandler> inHandler)
{
    const auto thread = getPumpThread();
    return thread && thread->setPingHandler(inName, std::move(inHandler));
}

std::shared_ptr<MsgHandler> Relaywire::getPingHandler(const TqString& inName)
{
    const auto thread = getPumpThread();
    return thread ? thread->getPingHandler(inName) : nullptr;
}

void Relaywire::diagnostics(TqString& outReport, bool inReadable)
{
    const Context context = getGlobalContext();
    // Replaces what the caller's string held; without a context the report is empty.
    outReport = context ? reportOn(*context) : TqString();
    if (inReadable)
        outReport = RelaywireUtils::makeReadable(outReport);
}

} // namespace TqObjects
