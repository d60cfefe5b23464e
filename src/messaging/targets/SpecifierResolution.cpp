// What a specifier learns from the connector.

#include "targets/Specifier.h"

#include "os/Environment.h"
#include "targets/OwnProcess.h"
#include "targets/RelaywireConnector.h"

namespace TqObjects {
namespace {

using Targets = std::vector<Specifier>;

/// A name without a version takes any version below this one.
constexpr double kVersionLimit = 99;

double versionOf(const Specifier& inTarget)
{
    return inTarget.getVersion().toNumber();
}

bool suitsLocale(const Specifier& inTarget, const TqString& inLocale)
{
    return inTarget.getLocale().empty() || inTarget.getLocale() == inLocale;
}

TqString localeOrSystems(const TqString& inLocale)
{
    return inLocale.empty() ? os::getSystemLocale() : inLocale.toLower();
}

/// In the connector's order.
Targets targetsNamed(const TqString& inName, Resolution inResolution = Resolution::kNone)
{
    const auto connector = OwnProcess::getConnector();
    Targets targets = connector ? connector->getTargets() : Targets();
    std::erase_if(targets, [&](const Specifier& inTarget) { return inTarget.getName() != inName; });
    for (Specifier& target : targets)
        target.resolve(inResolution);
    return targets;
}

/// The best target in the system's locale, and the best in any other.
struct Candidates
{
    Specifier preferred;
    Specifier alternative;

    Specifier choose() const
    {
        return preferred.empty() || versionOf(alternative) > versionOf(preferred) ? alternative : preferred;
    }
};

Specifier findExactVersion(const Targets& inTargets, double inVersion)
{
    const TqString locale = os::getSystemLocale();
    Specifier alternative;
    for (const Specifier& target : inTargets) {
        if (versionOf(target) != inVersion)
            continue;
        if (suitsLocale(target, locale))
            return target;
        alternative = target;
    }
    return alternative;
}

Specifier findNewestInRange(const Targets& inTargets, double inLowest, double inLimit)
{
    const TqString locale = os::getSystemLocale();
    Candidates candidates;
    for (const Specifier& target : inTargets) {
        if (versionOf(target) < inLowest || versionOf(target) >= inLimit)
            continue;
        inLowest = versionOf(target);
        (target.getLocale() == locale ? candidates.preferred : candidates.alternative) = target;
    }
    return candidates.choose();
}

Specifier findInstalled(const Specifier& inRequest)
{
    if (!inRequest.getLocale().empty())
        return {};
    const Targets targets = targetsNamed(inRequest.getName());
    const double version = versionOf(inRequest);
    if (inRequest.getVersion().empty())
        return findNewestInRange(targets, 0, kVersionLimit);
    if (inRequest.getVersion().contains("."))
        return findExactVersion(targets, version);
    return findNewestInRange(targets, version, version + 1);
}

/// inTarget with the instance, if any, and the port that were asked for.
Specifier addressedAs(const Specifier& inTarget, const Specifier& inRequest)
{
    const TqString instance = inRequest.getInstance();
    return (instance.empty() ? inTarget : inTarget.withInstance(instance)).withPort(inRequest.getPort());
}

Specifier findRunning(const Specifier& inRequest)
{
    for (const Specifier& target : targetsNamed(inRequest.getName())) {
        if (addressedAs(target, inRequest).isRunning())
            return target;
    }
    return {};
}

Specifier findInOwnSuite(const Specifier& inRequest)
{
    // To find our suite we need our version, so the suite cannot be what tells us that version.
    const Specifier own(OwnProcess::getSpecifier());
    if (own.empty() || (own.getVersion().empty() && own.getName() == inRequest.getName()))
        return {};
    const TqString group = own.getGroup();
    if (group.empty())
        return {};
    const Specifier member = own.resolveInGroup(inRequest.getName(), group);
    return member.getVersion().empty() ? Specifier() : member;
}

Specifier findTarget(const Specifier& inRequest, Resolution inResolution)
{
    Specifier target;
    if (inRequest.getVersion().empty()) {
        if (inResolution == Resolution::kPreferRunning)
            target = findInOwnSuite(inRequest);
        if (target.empty())
            target = findRunning(inRequest);
    }
    return target.empty() ? findInstalled(inRequest) : target;
}

/// A negative version asks for the newest one up to its amount.
Specifier chooseVersion(const Targets& inTargets, double inVersion, const TqString& inLocale)
{
    Specifier newest;
    for (const Specifier& target : inTargets) {
        if (!suitsLocale(target, inLocale))
            continue;
        if (versionOf(target) == inVersion)
            return target;
        if (versionOf(target) > versionOf(newest) && versionOf(target) <= -inVersion)
            newest = target;
    }
    return newest;
}

} // namespace

void Specifier::resolve(Resolution inResolution)
{
    if (inResolution == Resolution::kNone || empty())
        return;
    *this = Specifier(*this, Resolution::kNone);
    if (const Specifier target = findTarget(*this, inResolution); !target.empty())
        *this = addressedAs(target, *this);
}

bool Specifier::setVersion(const TqString& inVersion)
{
    const Specifier target = chooseVersion(targetsNamed(getName(), Resolution::kPlain), inVersion.toNumber(),
                                           localeOrSystems(getLocale()));
    if (target.empty())
        return false;
    *this = join({getName(), getInstance(), target.getVersion(), target.getLocale(), getPort()});
    return true;
}

bool Specifier::setLocale(const TqString& inLocale)
{
    for (const Specifier& target : targetsNamed(getName(), Resolution::kPlain)) {
        if (target.getVersion() == getVersion() && suitsLocale(target, localeOrSystems(inLocale))) {
            *this = with(&Parts::locale, target.getLocale());
            return true;
        }
    }
    return false;
}

TqString Specifier::getPath() const
{
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getPath(*this) : TqString();
}

TqString Specifier::getGroup(TqString* outGroupVersion) const
{
    if (outGroupVersion)
        *outGroupVersion = {};
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getGroup(*this, outGroupVersion) : TqString();
}

Specifier Specifier::resolveInGroup(const TqString& inRequested, const TqString& inGroup) const
{
    Specifier member;
    if (const auto connector = OwnProcess::getConnector())
        member = connector->resolveInGroup(*this, inRequested, inGroup.empty() ? getGroup() : inGroup);
    return member.empty() ? Specifier(inRequested) : member;
}

bool Specifier::registerTarget(const TqString& inPath, const TqString& inDisplayName,
                               bool inIsShellTool) const
{
    const auto connector = OwnProcess::getConnector();
    return connector &&
           connector->addTarget(*this,
                                {.path = inPath, .displayName = inDisplayName, .isShellTool = inIsShellTool});
}

bool Specifier::unregisterTarget() const
{
    const auto connector = OwnProcess::getConnector();
    return connector && connector->removeTarget(*this, /*inDisplayName=*/{});
}

bool Specifier::addGroupEntry(const TqString& inGroup, const TqString& inGroupVersion) const
{
    const auto connector = OwnProcess::getConnector();
    return connector && connector->addGroupEntry(*this, inGroup, inGroupVersion);
}

bool Specifier::removeGroupEntry(const TqString& inGroup, const TqString& inGroupVersion) const
{
    const auto connector = OwnProcess::getConnector();
    return connector && connector->removeGroupEntry(*this, inGroup, inGroupVersion);
}

} // namespace TqObjects
