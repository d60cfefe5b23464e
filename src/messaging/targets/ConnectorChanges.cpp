// Changing the store, and comparing two connectors.

#include "targets/RelaywireConnector.h"

#include "os/Files.h"

#include <algorithm>

namespace TqObjects {
namespace {

TqString wrapperPathFor(const TqString& inTool)
{
    constexpr std::size_t kExtensionLength = sizeof ".exe" - 1;
    std::string_view stem = inTool;
    if (stem.size() > kExtensionLength && stem[stem.size() - kExtensionLength] == '.')
        stem.remove_suffix(kExtensionLength);
    return concat(stem, ".BAT");
}

/// The line that runs the tool with up to nine parameters; nothing for a path that no quoting can hold.
std::optional<TqString> wrapperLineFor(const TqString& inTool)
{
    if (inTool.view().find_first_of("\"\r\n") != std::string_view::npos)
        return std::nullopt;
    TqString line = "@\"";
    for (const char character : inTool.view())
        line << character << (character == '%' ? "%" : "");
    return line << "\" %1 %2 %3 %4 %5 %6 %7 %8 %9\n";
}

/// The path to launch: that of a new batch wrapper, or the tool's own when it cannot have one.
TqString wrapShellTool(const TqString& inTool)
{
    const TqString wrapper = wrapperPathFor(inTool);
    const bool isTheTool = wrapper.toLower() == inTool.toLower() || os::isSameFile(wrapper, inTool);
    const auto line = wrapperLineFor(inTool);
    return !isTheTool && line && os::writeFile(wrapper, *line) ? wrapper : inTool;
}

/// Calls addGroupEntry or removeGroupEntry for every entry. True when all were well formed and accepted.
template <class Change>
bool changeGroups(RelaywireConnector& ioConnector, Change inChange, const GroupEntries& inEntries)
{
    bool succeeded = true;
    for (const TqString& text : inEntries) {
        const auto entry = GroupEntry::parse(text);
        succeeded &= entry && (ioConnector.*inChange)(Specifier(entry->target), entry->group, entry->version);
    }
    return succeeded;
}

/// What a connector holds at one moment, so that two are compared without holding both locks.
struct Content
{
    TqString constructionName;
    std::shared_ptr<RWConnectorAppInfoList> targets;
    GroupEntries groups;

    explicit Content(RelaywireConnector& inConnector)
        : constructionName(inConnector.getTargetSpecifier(RelaywireConnector::kOwnIndex)),
          targets(inConnector.getTargetList()), groups(inConnector.getGroups().value_or(GroupEntries()))
    {}

    bool isComparableTo(const Content& inOther) const
    {
        return targets && inOther.targets && constructionName == inOther.constructionName;
    }

    bool hasGroupsOf(const Content& inOther) const
    {
        return std::ranges::all_of(inOther.groups, [this](const TqString& inEntry) {
            return std::ranges::count(groups, inEntry) != 0;
        });
    }

    bool hasTargetsOf(const Content& inOther) const
    {
        return std::ranges::all_of(inOther.targets->getAll(), [this](const RWConnectorAppInfo& inRecord) {
            return targets->find(inRecord.specifier) == inRecord;
        });
    }
};

} // namespace

bool RelaywireConnector::registerTarget(RWConnectorAppInfo inRecord)
{
    const ObjectLock lock(*this);
    if (inRecord.specifier.empty() || inRecord.path.empty() || !isLoaded())
        return false;
    const auto known = lookUp(inRecord.specifier);
    if (known &&
        (known->path == inRecord.path || !removeTarget(Specifier(inRecord.specifier), known->displayName)))
        return false;

    if (inRecord.isShellTool)
        inRecord.path = wrapShellTool(inRecord.path);
    inRecord.displayName = inRecord.getDisplayName();
    if (!storeTarget(inRecord))
        return false;
    if (const auto list = getTargetList(); !list || !list->add(inRecord))
        unload();
    return true;
}

bool RelaywireConnector::importFrom(RelaywireConnector& inOther)
{
    if (!isLoaded() || getName() == inOther.getName())
        return false;
    const Content other(inOther);
    if (!other.targets)
        return false;

    bool succeeded = true;
    for (const RWConnectorAppInfo& record : other.targets->getAll())
        succeeded &= knowsTarget(record) || registerTarget(record);
    return changeGroups(*this, &RelaywireConnector::addGroupEntry, other.groups) && succeeded;
}

bool RelaywireConnector::removeAll()
{
    const ObjectLock lock(*this);
    const Content content(*this);
    const auto records = content.targets ? content.targets->getAll() : std::vector<RWConnectorAppInfo>();

    bool succeeded = true;
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        succeeded &= removeTarget(Specifier(record->specifier), record->displayName);
    succeeded &= changeGroups(*this, &RelaywireConnector::removeGroupEntry, content.groups);
    unload();
    return succeeded;
}

bool RelaywireConnector::equals(RelaywireConnector& inOther)
{
    const Content own(*this);
    const Content other(inOther);
    return own.isComparableTo(other) && own.groups.size() == other.groups.size() &&
           own.targets->count() == other.targets->count() && other.hasGroupsOf(own) &&
           other.hasTargetsOf(own);
}

bool RelaywireConnector::validate(RelaywireConnector& inOther)
{
    const Content own(*this);
    const Content other(inOther);
    if (!own.isComparableTo(other))
        return false;
    const bool groupsMatch =
        own.groups.size() >= other.groups.size() ? other.hasGroupsOf(own) : own.hasGroupsOf(other);
    const bool targetsMatch =
        own.targets->count() >= other.targets->count() ? other.hasTargetsOf(own) : own.hasTargetsOf(other);
    return groupsMatch && targetsMatch;
}

} // namespace TqObjects
