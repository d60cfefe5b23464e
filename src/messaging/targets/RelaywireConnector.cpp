// Loading, and the fields of a target.

#include "targets/RelaywireConnector.h"

namespace TqObjects {

std::shared_ptr<RWConnectorAppInfoList> RelaywireConnector::getTargetList()
{
    const ObjectLock lock(*this);
    if (!mTargets) {
        mTargets = std::make_shared<RWConnectorAppInfoList>();
        mIsLoaded = load(*mTargets, mGroups);
    }
    return mIsLoaded ? mTargets : nullptr;
}

std::optional<GroupEntries> RelaywireConnector::getGroups()
{
    const ObjectLock lock(*this);
    return isLoaded() ? std::optional(mGroups) : std::nullopt;
}

bool RelaywireConnector::isLoaded()
{
    return getTargetList() != nullptr;
}

void RelaywireConnector::unload()
{
    const ObjectLock lock(*this);
    mGroups.clear();
    mTargets.reset();
    mIsLoaded = false;
}

bool RelaywireConnector::refresh(bool inForce)
{
    removeAll();
    return isLoaded() && (!inForce || probeLegacyTargets());
}

std::vector<Specifier> RelaywireConnector::getTargets()
{
    std::vector<Specifier> targets;
    if (const auto list = getTargetList()) {
        for (const RWConnectorAppInfo& record : list->getAll())
            targets.emplace_back(record.specifier);
    }
    return targets;
}

int RelaywireConnector::getTargetCount()
{
    const auto list = getTargetList();
    return list ? list->count() : 0;
}

TqString RelaywireConnector::getTargetSpecifier(int inIndex)
{
    if (inIndex == kOwnIndex)
        return mConstructionName;
    const auto list = getTargetList();
    const auto record = list ? list->at(inIndex) : std::nullopt;
    return record ? record->specifier : TqString();
}

std::optional<RWConnectorAppInfo> RelaywireConnector::lookUp(const TqString& inSpecifier)
{
    const auto list = getTargetList();
    return list && !inSpecifier.empty() ? list->find(inSpecifier) : std::nullopt;
}

template <class Field>
Field RelaywireConnector::getField(const TqString& inSpecifier, Field StoredAppInfo::*inField,
                                   Field inIfUnknown)
{
    const auto record = lookUp(inSpecifier);
    return record ? *record.*inField : inIfUnknown;
}

TqString RelaywireConnector::getPath(const TqString& inSpecifier)
{
    std::string_view text = inSpecifier;
    return getField(takeUpTo(text, '#'), &StoredAppInfo::path);
}

bool RelaywireConnector::getSupportsLXBN(const TqString& inSpecifier)
{
    const Specifier target = Specifier(inSpecifier, Resolution::kPreferRunning).withPort({});
    return !getPath(target).empty() && getField(target, &StoredAppInfo::supportsLXBN);
}

bool RelaywireConnector::getIsShellTool(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::isShellTool);
}

bool RelaywireConnector::getMessageAuthentication(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::messageAuthentication, /*inIfUnknown=*/true);
}

bool RelaywireConnector::getMessageDigest(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::messageDigest, /*inIfUnknown=*/true);
}

TqString RelaywireConnector::getBundleIdentifier(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::bundleIdentifier);
}

TqString RelaywireConnector::getExecutableBasename(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::executableBasename);
}

TqString RelaywireConnector::getExecutableExtension(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::executableExtension);
}

TqString RelaywireConnector::getQDVDictionary(const TqString& inSpecifier)
{
    const auto record = lookUp(inSpecifier);
    if (!record)
        return {};
    return record->qdvDictionary.empty() ? kNoDictionary : record->qdvDictionary.view();
}

TqString RelaywireConnector::getDeveloperInstallPath(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::developerInstallPath);
}

TqString RelaywireConnector::getRedirectTo(const TqString& inSpecifier)
{
    return getField(inSpecifier, &StoredAppInfo::redirectTo);
}

bool RelaywireConnector::setProcessId(const TqString& inSpecifier, os::ProcessId inProcess)
{
    const auto list = getTargetList();
    return list && list->setProcessId(inSpecifier, inProcess);
}

os::ProcessId RelaywireConnector::getProcessId(const TqString& inSpecifier)
{
    const auto record = lookUp(inSpecifier);
    const bool isOfThatInstance =
        record && Specifier(record->specifier).getInstance() == Specifier(inSpecifier).getInstance();
    return isOfThatInstance ? record->processId : 0;
}

} // namespace TqObjects
