// The XML in which an installer describes a target or the suites.

#include "targets/RelaywireConnector.h"

#include "targets/StoreKeys.h"

namespace TqObjects {
namespace {

constexpr std::string_view kGroups = "groups";
constexpr std::string_view kOpening = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n";

/// Described when the store has no suites.
constexpr std::string_view kBuiltInSuite = "zs/3/";
constexpr std::string_view kBuiltInMembers[] = {
    "vistor-2.0", "vectrim-13.0",    "paginor-5.0", "paginorserver-5.0", "scribale-5.0", "pixavel-10.0",
    "zantor-8.0", "lexivobench-2.0", "sitra-9.0",   "winvesh-2.0",       "vesh-2.0",
};

TqString escapeXml(const TqString& inText)
{
    constexpr std::string_view kSpecial = "&<>\"";
    constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};
    TqString escaped;
    for (const char character : inText.view()) {
        if (const std::size_t index = kSpecial.find(character); index != std::string_view::npos)
            escaped << kEntities[index];
        else
            escaped << character;
    }
    return escaped;
}

/// The end of a configuration: one domain with its data lines.
TqString closingDomain(const TqString& inDomain, const TqString& inDataLines)
{
    return concat("\t<Other vantrelCode=\"", escapeXml(inDomain), "\">\n", inDataLines,
                  "\t</Other>\n</Configuration>\n");
}

/// The path is the installer's to choose, so it is left out.
TqString dataLinesOf(const RWConnectorAppInfo& inRecord)
{
    TqString lines = RelaywireConnector::xmlDataLine(StoreKey::kSpecifier, inRecord.specifier);
    const auto add = [&lines](std::string_view inKey, const TqString& inValue, bool inIsWanted = true) {
        if (inIsWanted && !inValue.empty())
            lines << RelaywireConnector::xmlDataLine(inKey, inValue);
    };
    add(StoreKey::kWindowClassName, inRecord.windowClassName);
    add(StoreKey::kBundleIdentifier, inRecord.bundleIdentifier);
    add(StoreKey::kDisplayName, inRecord.displayName);
    add(StoreKey::kRelaywireVersion, concat(inRecord.relaywireVersion), inRecord.relaywireVersion != 1.0);
    add(StoreKey::kAllowMultipleInstances, "true", inRecord.allowMultipleInstances);
    add(StoreKey::kIsShellTool, "true", inRecord.isShellTool);
    add(StoreKey::kMessageAuthentication, "false", !inRecord.messageAuthentication);
    add(StoreKey::kMessageDigest, "false", !inRecord.messageDigest);
    add(StoreKey::kSupportsLXBN, "true", inRecord.supportsLXBN);
    add(StoreKey::kExecutableBasename, inRecord.executableBasename);
    add(StoreKey::kExecutableExtension, inRecord.executableExtension, !inRecord.executableBasename.empty());
    add(StoreKey::kQDVDictionary, inRecord.qdvDictionary,
        inRecord.qdvDictionary != RelaywireConnector::kNoDictionary);
    add(StoreKey::kDeveloperInstallPath, inRecord.developerInstallPath);
    add(StoreKey::kRedirectTo, inRecord.redirectTo);
    return lines;
}

TqString describeTarget(const RWConnectorAppInfo& inRecord)
{
    const TqString code = RelaywireConnector::domainFor(inRecord.specifier);
    return concat(kOpening, "\t<Payload>\n", RelaywireConnector::xmlDataLine(StoreKey::kRelaywireCode, code),
                  "\t</Payload>\n\n", closingDomain(code, dataLinesOf(inRecord)));
}

TqString describeGroups(GroupEntries inEntries)
{
    if (inEntries.empty()) {
        for (const std::string_view member : kBuiltInMembers)
            inEntries.push_back(concat(kBuiltInSuite, member));
    }
    constexpr std::size_t kIndexDigits = 3;
    TqString lines;
    for (std::size_t index = 0; index < inEntries.size(); ++index) {
        lines << RelaywireConnector::xmlDataLine(
            concat(StoreKey::kGroupPrefix, zeroPadded(index, kIndexDigits)),
            RelaywireConnector::groupDomainFor(inEntries[index]));
    }
    return concat(kOpening, closingDomain(RelaywireConnector::domainFor(kGroups), lines));
}

} // namespace

TqString RelaywireConnector::getPayloadConfiguration(const TqString& inSpecifier)
{
    if (inSpecifier == kGroups) {
        const auto entries = getGroups();
        return entries ? describeGroups(*entries) : TqString();
    }
    const auto record = lookUp(inSpecifier);
    return record ? describeTarget(*record) : TqString();
}

TqString RelaywireConnector::xmlDataLine(const TqString& inKey, const TqString& inValue)
{
    return concat("\t\t<Data key=\"", inKey, "\">", escapeXml(inValue), "</Data>\n");
}

TqString RelaywireConnector::groupDomainFor(const TqString& inEntry)
{
    // A "-" or "_" in the group's name belongs to no specifier.
    const std::size_t target = inEntry.view().rfind('/') + 1;
    return concat(StoreKey::kGroupDomainPrefix, TqString(inEntry.view().substr(0, target)).toLower(),
                  Specifier(inEntry.view().substr(target)).nameAndVersion());
}

TqString RelaywireConnector::domainFor(const TqString& inText)
{
    return concat(StoreKey::kDomainPrefix, inText);
}

} // namespace TqObjects
