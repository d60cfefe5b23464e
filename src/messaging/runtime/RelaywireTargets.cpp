// The process and other applications: launching them, asking them, and the connector that knows them.

#include "runtime/Relaywire.h"

#include "os/CommandLine.h"
#include "protocol/MessageGlobals.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireThread.h"
#include "runtime/RelaywireUtils.h"
#include "targets/DefaultConnector.h"
#include "targets/OwnProcess.h"
#include "targets/Queries.h"
#include "targets/RVXSession.h"

namespace TqObjects {
namespace {

constexpr std::size_t kLongestExtraParameters = 65'536;
constexpr int kLaunchEntrySeconds = 300;

/// This application is started without a command line, and fetches it from our pump thread.
constexpr std::string_view kTargetWithoutParameters = "zantor-8.0";

TqString commandLineFor(const Specifier& inTarget, const TqString& inExtraParameters)
{
    TqString line = concat(LaunchSwitch::kSpecifier, ' ', os::quoteArgument(inTarget), ' ',
                           LaunchSwitch::kNoStartupScreen);
    if (!inTarget.getInstance().empty())
        line << ' ' << LaunchSwitch::kInstance << ' ' << os::quoteArgument(inTarget.getInstance());
    if (!inExtraParameters.empty())
        line << ' ' << inExtraParameters;
    return line;
}

bool startTarget(const Specifier& inTarget, const TqString& inExtraParameters, os::WindowState inWindow,
                 RelaywireThread& ioThread)
{
    const TqString line = commandLineFor(inTarget, inExtraParameters);
    const TqString entry = RelaywireUtils::launchEntryName(inTarget);
    ioThread.setPingValue(entry, line);
    ioThread.setPingTimeout(entry, kLaunchEntrySeconds);

    const bool passesLine =
        !inExtraParameters.contains(LaunchSwitch::kNoParameters) && inTarget != kTargetWithoutParameters;
    const auto connector = RelaywireContext::getConnector();
    if (connector && connector->launch(inTarget, passesLine ? line : TqString(), inWindow))
        return true;
    ioThread.setPingValue(entry, {});
    return false;
}

void takeSwitchesFrom(RelaywireConnector& inConnector)
{
    const TqString own = Relaywire::getOwnSpecifier();
    RelaywireData::MessageGlobals::setAuthentication(inConnector.getMessageAuthentication(own));
    RelaywireData::MessageGlobals::setDigest(inConnector.getMessageDigest(own));
}

bool isNamed(const std::shared_ptr<RelaywireConnector>& inConnector, const TqString& inName)
{
    return inConnector && inConnector->getName() == RelaywireUtils::resolveConnectorName(inName);
}

} // namespace

bool Relaywire::launch(const TqString& inSpecifier, const TqString& inExtraParameters,
                       os::WindowState inWindow, const Context& inContext)
{
    // Without a mailbox nothing could reach what we launch, and every try would start one more copy of it.
    const Context context = orGlobal(inContext);
    const auto main = context ? context->getMainEndpoint() : nullptr;
    if (inExtraParameters.length() > kLongestExtraParameters || !main || main->getSpecifier().empty())
        return false;
    const Specifier resolved(inSpecifier, Resolution::kPreferRunning);
    if (resolved.empty() || context->findEndpoint(resolved))
        return false;

    const Specifier target = resolved.withPort({});
    if (target.isRunning())
        return true;
    return target.isValid() && startTarget(target, inExtraParameters, inWindow, *context->getThread());
}

bool Relaywire::isRunning(const TqString& inSpecifier)
{
    return Specifier(inSpecifier, Resolution::kPreferRunning).isRunning();
}

void Relaywire::bringToFront(const TqString& inSpecifier, const Context& inContext)
{
    if (const auto connector = orGlobal(inContext) ? RelaywireContext::getConnector() : nullptr)
        connector->bringToFront(inSpecifier);
}

TqString Relaywire::queryTarget(const TqString& inSpecifier, const TqString& inQuery, int inTimeoutSeconds,
                                const TqString& inBody)
{
    return RelaywireUtils::queryTarget(inSpecifier, inQuery, inTimeoutSeconds, inBody);
}

int Relaywire::getTargetCount()
{
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getTargetCount() : 0;
}

TqString Relaywire::getTargetSpecifier(int inIndex)
{
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getTargetSpecifier(inIndex) : TqString();
}

TqString Relaywire::getDisplayName(const TqString& inApplication, const TqString& inVersion,
                                   const TqString& inLocale)
{
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getDisplayName(inApplication, inVersion, inLocale) : TqString();
}

bool Relaywire::setConnector(const TqString& inName)
{
    const auto current = getDefaultConnector();
    if (current && inName == "refresh") {
        current->unload();
        return true;
    }
    if (current && inName == "removeAll")
        return current->removeAll();
    if (isNamed(current, inName))
        return true;

    const auto connector = RelaywireUtils::createConnector(getOwnSpecifier(), inName);
    if (!connector)
        return false;
    setDefaultConnector(connector);
    takeSwitchesFrom(*connector);
    return true;
}

bool Relaywire::importConnector(const TqString& inName)
{
    const auto current = getDefaultConnector();
    if (!current || !current->isLoaded() || isNamed(current, inName))
        return false;
    const auto other = RelaywireUtils::createConnector(getOwnSpecifier(), inName);
    const bool succeeded = other && current->importFrom(*other);
    takeSwitchesFrom(*current);
    return succeeded;
}

bool Relaywire::refreshConnector(bool inForce)
{
    if (!getDefaultConnector())
        setConnector(RelaywireUtils::kDefaultConnectorName);
    const auto connector = getDefaultConnector();
    return connector && connector->isLoaded() && connector->refresh(inForce);
}

TqString Relaywire::getPayloadConfiguration(const TqString& inConnectorName, const TqString& inTarget)
{
    auto connector = getDefaultConnector();
    if (!isNamed(connector, inConnectorName))
        connector = RelaywireUtils::createConnector(getOwnSpecifier(), inConnectorName);
    return connector ? connector->getPayloadConfiguration(inTarget) : TqString();
}

TqString Relaywire::getLodoFolder()
{
    return TqObjects::getLodoFolder();
}

} // namespace TqObjects
