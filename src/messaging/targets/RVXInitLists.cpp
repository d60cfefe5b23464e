#include "targets/RVXInitLists.h"

#include "os/Files.h"
#include "targets/Specifier.h"
#include "targets/StoreKeys.h"

#include <algorithm>

namespace TqObjects {

void RVXInitLists::begin(const RVXSession& inSession)
{
    mTargets.clear();
    mGroups.clear();
    mJoins.clear();
    for (const TqString& name : inSession.listDomains(DomainType::kTechnology).value) {
        if (name.startsWith("{"))
            joinPayload(inSession, name);
    }
}

void RVXInitLists::joinPayload(const RVXSession& inSession, const TqString& inPayload)
{
    const auto read = [&](const TqString& inKey) {
        return inSession.getValue(DomainType::kTechnology, inPayload, inKey).value;
    };
    TqString path = read(StoreKey::kConfigurationPath);
    if (path.empty())
        path = inSession.getPayloadValue(inPayload, StoreKey::kConfigurationPath).value;
    if (path.empty())
        return;

    TqString code = read(StoreKey::kRelaywireCode);
    for (int next = 1; !code.empty(); ++next) {
        mJoins.push_back({code.toLower(), path});
        code = read(concat(StoreKey::kRelaywireCode, next));
    }
}

void RVXInitLists::end(const RVXSession&)
{
    mTargets.resolveRedirects();
}

bool RVXInitLists::onReadFailed(const RVXSession&, const TqString&, const TqString&)
{
    mTargets.clear();
    return false;
}

bool RVXInitLists::onRecord(const RVXSession&, const TqString&, RWConnectorAppInfo& ioRecord)
{
    if (ioRecord.windowClassName.empty())
        ioRecord.windowClassName = Specifier(ioRecord.specifier).getName();
    if (ioRecord.path.empty())
        ioRecord.path = findPayloadPath(ioRecord);
    if (!ioRecord.path.empty() || !ioRecord.redirectTo.empty())
        mTargets.add(ioRecord);
    return true;
}

TqString RVXInitLists::findPayloadPath(const RWConnectorAppInfo& inRecord) const
{
    const TqString code = concat(StoreKey::kDomainPrefix, inRecord.specifier.toLower());
    const auto join = std::ranges::find(mJoins, code, &PayloadJoin::code);
    return join == mJoins.end() ? TqString() : derivePayloadPath(inRecord, join->configurationPath);
}

bool RVXInitLists::onGroupEntry(const RVXSession&, const TqString&, const TqString& inEntry)
{
    mGroups.push_back(inEntry);
    return true;
}

TqString derivePayloadPath(const RWConnectorAppInfo& inRecord, const TqString& inConfigurationPath)
{
    if (inRecord.executableBasename.empty() || inConfigurationPath.empty())
        return {};
    const TqString folder = inConfigurationPath.contains(".")
                                ? os::folderOf(os::folderOf(inConfigurationPath))
                                : inConfigurationPath;
    const TqString usualExtension = inRecord.isShellTool ? "bat" : "exe";
    return concat(folder, os::getPathSeparator(), inRecord.executableBasename, '.',
                  inRecord.executableExtension.empty() ? usualExtension : inRecord.executableExtension);
}

} // namespace TqObjects
