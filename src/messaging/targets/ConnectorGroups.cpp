// Suites: which targets belong together.

#include "targets/RelaywireConnector.h"

namespace TqObjects {
namespace {

/// The well-formed entries, the last first: later installations come later in the store.
std::vector<GroupEntry> newestFirst(const std::optional<GroupEntries>& inTexts)
{
    std::vector<GroupEntry> entries;
    for (const TqString& text : inTexts.value_or(GroupEntries())) {
        if (const auto entry = GroupEntry::parse(text))
            entries.push_back(*entry);
    }
    return {entries.rbegin(), entries.rend()};
}

std::string_view withoutWildcard(std::string_view inText)
{
    return inText.substr(0, inText.size() - kAnyMinorVersion.size());
}

/// Empty for a version without a dot.
TqString majorVersionOf(const Specifier& inTarget)
{
    const TqString version = inTarget.getVersion();
    std::string_view rest = version;
    return version.contains(".") ? takeUpTo(rest, '.') : std::string_view();
}

bool namesMember(const TqString& inEntryTarget, const Specifier& inMember)
{
    const TqString version = inMember.getVersion();
    const Specifier key(concat(inMember.getName(), '-', version.empty() ? "1.0" : version.view()));
    if (inEntryTarget.endsWith(kAnyMinorVersion) && key.getVersion().contains("."))
        return concat(key.getName(), '-', majorVersionOf(key)) == withoutWildcard(inEntryTarget);
    return inEntryTarget == key.view();
}

/// Whether a suite that lists inListed can be that of inReference.
bool isUpToReference(const Specifier& inListed, const Specifier& inReference)
{
    const double reference = inReference.getVersion().toNumber();
    return inListed.getName() == inReference.getName() &&
           (reference == 0 || inListed.getVersion().toNumber() <= reference);
}

/// The requested application's entry in the first block of one group version that also lists the reference;
/// failing that, its first entry in the group.
TqString findCompanion(const std::vector<GroupEntry>& inEntries, const TqString& inGroup,
                       const Specifier& inReference, const TqString& inRequestedName)
{
    struct Block
    {
        TqString version;
        TqString requested;
        bool listsReference = false;
    } block;
    TqString fallback;

    for (const GroupEntry& entry : inEntries) {
        if (entry.group != inGroup)
            continue;
        if (entry.version != block.version)
            block = {entry.version};
        const Specifier target(entry.target);
        block.listsReference |= isUpToReference(target, inReference);
        if (block.requested.empty() && target.getName() == inRequestedName)
            block.requested = target;
        if (block.listsReference && !block.requested.empty())
            return block.requested;
        if (fallback.empty())
            fallback = block.requested;
    }
    return fallback;
}

/// Another minor version that already runs is better than one that would have to be started.
Specifier preferRunningSibling(const Specifier& inTarget, const std::vector<Specifier>& inKnownTargets)
{
    const TqString major = majorVersionOf(inTarget);
    for (const Specifier& other : inKnownTargets) {
        if (!major.empty() && other.getName() == inTarget.getName() && other.view() != inTarget.view() &&
            majorVersionOf(other) == major && other.isRunning())
            return other;
    }
    return inTarget;
}

} // namespace

TqString RelaywireConnector::getGroup(const TqString& inSpecifier, TqString* outGroupVersion)
{
    const std::vector<GroupEntry> entries = newestFirst(getGroups());
    const Specifier member =
        entries.empty() ? Specifier() : Specifier(inSpecifier, Resolution::kPreferRunning);
    GroupEntry best;
    for (const GroupEntry& entry : entries) {
        if (!member.empty() && namesMember(entry.target, member) &&
            entry.version.toNumber() > best.version.toNumber())
            best = entry;
    }
    if (outGroupVersion)
        *outGroupVersion = best.version;
    return best.group;
}

Specifier RelaywireConnector::resolveInGroup(const TqString& inReference, const TqString& inRequested,
                                             const TqString& inGroup)
{
    const Specifier reference(inReference);
    const Specifier requested(inRequested);
    if (reference.empty() || requested.empty())
        return completeCandidate(inRequested, {});
    return completeCandidate(
        inRequested, findCompanion(newestFirst(getGroups()), inGroup, reference, requested.getName()));
}

Specifier RelaywireConnector::resolveInGroupVersion(const TqString& inApplication, const TqString& inGroup,
                                                    const TqString& inGroupVersion)
{
    const TqString name = Specifier(inApplication).getName();
    for (const GroupEntry& entry : newestFirst(getGroups())) {
        if (entry.group != inGroup || entry.version != inGroupVersion ||
            Specifier(entry.target).getName() != name)
            continue;
        const bool isCandidate = entry.target.endsWith(kAnyMinorVersion) ||
                                 !getPath(Specifier(entry.target, Resolution::kPreferRunning)).empty();
        return completeCandidate(inApplication, isCandidate ? entry.target : TqString());
    }
    return completeCandidate(inApplication, {});
}

Specifier RelaywireConnector::completeCandidate(const TqString& inRequested, const TqString& inCandidate)
{
    Specifier target(inCandidate.empty() ? inRequested : inCandidate, Resolution::kPlain);
    if (!getPath(target).empty())
        return target;

    const TqString version = target.getVersion();
    if (!version.endsWith(kAnyMinorVersion) ||
        !target.setVersion(concat('-', withoutWildcard(version), ".99")))
        return {};
    return preferRunningSibling(target, getTargets());
}

} // namespace TqObjects
