#include "targets/DefaultConnector.h"

#include "core/ProcessWide.h"
#include "targets/RVXConnector.h"

namespace TqObjects {
namespace {

struct Holder
{
    std::shared_ptr<RelaywireConnector> connector;
    bool isDestroyed = false;
};

ProcessWide<Holder> gHolder;

} // namespace

TqString RelaywireUtils::resolveConnectorName(const TqString& inName)
{
    return inName.empty() || inName == kDefaultConnectorName ? RVXConnector::kName : inName.view();
}

std::shared_ptr<RelaywireConnector> RelaywireUtils::createConnector(const TqString& inOwnSpecifier,
                                                                    const TqString& inName)
{
    if (resolveConnectorName(inName) != RVXConnector::kName)
        return nullptr;
    auto connector = std::make_shared<RVXConnector>(inOwnSpecifier);
    return connector->isLoaded() ? connector : nullptr;
}

std::shared_ptr<RelaywireConnector> getDefaultConnector()
{
    return gHolder.get().connector;
}

void setDefaultConnector(std::shared_ptr<RelaywireConnector> inConnector)
{
    gHolder.use([&](Holder& ioHolder) {
        if (!ioHolder.isDestroyed)
            ioHolder.connector.swap(inConnector);
    });
}

void createDefaultConnector(const TqString& inOwnSpecifier)
{
    if (!getDefaultConnector())
        setDefaultConnector(
            RelaywireUtils::createConnector(inOwnSpecifier, RelaywireUtils::kDefaultConnectorName));
}

void destroyDefaultConnector()
{
    gHolder.exchange({.isDestroyed = true});
}

} // namespace TqObjects
