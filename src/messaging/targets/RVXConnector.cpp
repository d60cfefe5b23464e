#include "targets/RVXConnector.h"

#include "targets/RVXInitLists.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace TqObjects {
namespace {

/// By domain type.
constexpr std::string_view kDomainNames[] = {"installer", "halvo", "xlr", "xup", "zrp"};

std::atomic<int> gLiveConnectors;

/// True when the time could be read and is a new one.
bool updateTime(std::uint32_t& ioTime, const StoreResult<std::uint32_t>& inRead)
{
    return !inRead.failed() && std::exchange(ioTime, inRead.value) != inRead.value;
}

} // namespace

RVXConnector::RVXConnector(const TqString& inConstructionName, SessionRole inRole, DomainType inType)
    : RelaywireConnector(inConstructionName), mRole(inRole)
{
    mSession.open(inRole, inType > DomainType::kZrp ? DomainType::kTechnology : inType);
    ++gLiveConnectors;
}

RVXConnector::~RVXConnector()
{
    if (--gLiveConnectors == 0)
        setLodoFolder({});
}

TqString RVXConnector::getName()
{
    const bool isMaster = mRole == SessionRole::kMaster;
    const DomainType type = mSession.getDomainType();
    if (isMaster && type == DomainType::kTechnology)
        return kName;
    return concat(kName, isMaster ? "-master-" : "-cache-", kDomainNames[static_cast<std::size_t>(type)]);
}

bool RVXConnector::refresh(bool inForce)
{
    return unloadIfChanged(inForce) && (!inForce || RelaywireConnector::refresh(/*inForce=*/true));
}

bool RVXConnector::unloadIfChanged(bool inForce)
{
    const ObjectLock lock(*this);
    if (mTimes.payloads == 0)
        return false;
    const bool payloadsChanged = updateTime(mTimes.payloads, mSession.getPayloadTime());
    const bool storeChanged = updateTime(mTimes.store, mSession.getStoreTime());
    if (!payloadsChanged && !storeChanged && !inForce)
        return false;
    unload();
    return true;
}

std::uint32_t RVXConnector::getLastModTime()
{
    const ObjectLock lock(*this);
    return std::max(mSession.getPayloadTime().value, mSession.getStoreTime().value);
}

bool RVXConnector::load(RWConnectorAppInfoList& outTargets, GroupEntries& outGroups)
{
    const ObjectLock lock(*this);
    RVXInitLists lists(outTargets, outGroups);
    const bool succeeded = lists.walk(mSession);
    mTimes = lists.getTimes();
    return succeeded;
}

bool RVXConnector::knowsTarget(const RWConnectorAppInfo& inRecord)
{
    const auto list = getTargetList();
    return !list || list->find(inRecord.specifier);
}

} // namespace TqObjects
