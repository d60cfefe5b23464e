#include "targets/RVXIterator.h"

#include "targets/StoreKeys.h"

namespace TqObjects {
namespace {

/// Set by the build.
constexpr std::string_view kHomeDomainSuffix = "." ORTIVA_HOME_DOMAIN;

using Setter = void (*)(StoredAppInfo& ioRecord, const TqString& inValue);

template <TqString StoredAppInfo::*kField>
void setText(StoredAppInfo& ioRecord, const TqString& inValue)
{
    ioRecord.*kField = inValue;
}

template <bool StoredAppInfo::*kField>
void setFlag(StoredAppInfo& ioRecord, const TqString& inValue)
{
    ioRecord.*kField = inValue == "true";
}

void setSpecifier(StoredAppInfo& ioRecord, const TqString& inValue)
{
    ioRecord.specifier = inValue.toLower();
}

void setRelaywireVersion(StoredAppInfo& ioRecord, const TqString& inValue)
{
    ioRecord.relaywireVersion = inValue.toNumber();
}

/// A web application has its address in place of an executable's name.
void setExecutableBasename(StoredAppInfo& ioRecord, const TqString& inValue)
{
    ioRecord.executableBasename = inValue;
    if (ioRecord.path.empty())
        ioRecord.path = validateHomeUrl(inValue);
}

constexpr std::pair<std::string_view, Setter> kRecordKeys[] = {
    {StoreKey::kSpecifier, setSpecifier},
    {StoreKey::kProductCode, setSpecifier},
    {StoreKey::kPath, setText<&StoredAppInfo::path>},
    {StoreKey::kWindowClassName, setText<&StoredAppInfo::windowClassName>},
    {StoreKey::kBundleIdentifier, setText<&StoredAppInfo::bundleIdentifier>},
    {StoreKey::kDisplayName, setText<&StoredAppInfo::displayName>},
    {StoreKey::kRelaywireVersion, setRelaywireVersion},
    {StoreKey::kAllowMultipleInstances, setFlag<&StoredAppInfo::allowMultipleInstances>},
    {StoreKey::kIsShellTool, setFlag<&StoredAppInfo::isShellTool>},
    {StoreKey::kSupportsLXBN, setFlag<&StoredAppInfo::supportsLXBN>},
    {StoreKey::kMessageAuthentication, setFlag<&StoredAppInfo::messageAuthentication>},
    {StoreKey::kMessageDigest, setFlag<&StoredAppInfo::messageDigest>},
    {StoreKey::kExecutableBasename, setExecutableBasename},
    {StoreKey::kExecutableExtension, setText<&StoredAppInfo::executableExtension>},
    {StoreKey::kQDVDictionary, setText<&StoredAppInfo::qdvDictionary>},
    {StoreKey::kDeveloperInstallPath, setText<&StoredAppInfo::developerInstallPath>},
    {StoreKey::kRedirectTo, setText<&StoredAppInfo::redirectTo>},
};

Setter findSetter(const TqString& inKey)
{
    for (const auto& [key, setter] : kRecordKeys) {
        if (inKey == key)
            return setter;
    }
    return nullptr;
}

bool isGroupDomain(const TqString& inDomain)
{
    return concat(inDomain, '/').startsWith(StoreKey::kGroupDomainPrefix);
}

} // namespace

bool RVXIterator::walk(const RVXSession& inSession)
{
    begin(inSession);
    if (!inSession.isOpen())
        return false;
    mTimes = {inSession.getPayloadTime().value, inSession.getStoreTime().value};

    const auto domains = inSession.listDomains(inSession.getDomainType());
    if (domains.failed())
        return domains.error == StoreError::kNotFound;
    for (const TqString& domain : domains.value) {
        if (!walkDomain(inSession, domain))
            return false;
    }
    end(inSession);
    return true;
}

bool RVXIterator::walkDomain(const RVXSession& inSession, const TqString& inDomain)
{
    const auto keys = inSession.listKeys(inSession.getDomainType(), inDomain);
    if (keys.failed())
        return false;
    if (inDomain.startsWith(StoreKey::kDomainPrefix)) {
        RWConnectorAppInfo record;
        beginDomain(inSession, inDomain, record);
        for (const TqString& key : keys.value)
            onKey(inSession, inDomain, key, record);
        endDomain(inSession, inDomain, record);
    }
    return true;
}

bool RVXIterator::onKey(const RVXSession& inSession, const TqString& inDomain, const TqString& inKey,
                        RWConnectorAppInfo& ioRecord)
{
    const Setter setter = isGroupDomain(inDomain) ? nullptr : findSetter(inKey);
    const bool isGroupKey = isGroupDomain(inDomain) && inKey.startsWith(StoreKey::kGroupPrefix);
    if (!setter && !isGroupKey)
        return true;

    const auto read = inSession.getValue(inSession.getDomainType(), inDomain, inKey);
    if (read.failed())
        return onReadFailed(inSession, inDomain, inKey);
    if (setter) {
        setter(ioRecord, read.value);
        return true;
    }
    const std::size_t prefixLength = StoreKey::kGroupDomainPrefix.size();
    return read.value.length() <= prefixLength ||
           onGroupEntry(inSession, inKey, read.value.toLower().view().substr(prefixLength));
}

bool RVXIterator::endDomain(const RVXSession& inSession, const TqString& inDomain,
                            RWConnectorAppInfo& ioRecord)
{
    if (isGroupDomain(inDomain))
        return true;
    const std::string_view name = inDomain.view().substr(StoreKey::kDomainPrefix.size());
    if (ioRecord.specifier.empty() && name.size() > 1)
        ioRecord.specifier = name;
    return ioRecord.specifier.empty() || onRecord(inSession, inDomain, ioRecord);
}

TqString validateHomeUrl(const TqString& inText)
{
    if (!inText.startsWith(os::kWebAddressPrefix))
        return {};
    // The host as a browser finds it: each of these characters ends it, and a user name may stand before it.
    std::string_view host = inText.view().substr(os::kWebAddressPrefix.size());
    host = host.substr(0, host.find_first_of("/?#\\"));
    host.remove_prefix(host.rfind('@') + 1);
    return host.size() > kHomeDomainSuffix.size() && host.ends_with(kHomeDomainSuffix) ? inText : TqString();
}

} // namespace TqObjects
