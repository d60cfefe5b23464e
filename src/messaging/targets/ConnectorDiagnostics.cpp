#include "targets/RelaywireConnector.h"

#include "protocol/Diagnostics.h"
#include "targets/OwnProcess.h"
#include "targets/Queries.h"

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

constexpr int kInfoSeconds = 10;

/// One section of a running target's diagnostics. This process reads its own without asking itself.
TqString fetchInfo(const Specifier& inTarget, std::string_view inSection,
                   TqString (*inGetOwn)(const TqString&))
{
    if (inTarget == OwnProcess::getSpecifier())
        return inGetOwn(concat('/', inTarget));
    return queryTarget(inTarget, Query::kInfo, kInfoSeconds, inSection);
}

void appendCounts(TqString& ioReport, const TqString& inPath, int inInstalled, int inRunning)
{
    appendBranch(ioReport, concat(inPath, "/installed"), "Installed", concat(inInstalled));
    appendBranch(ioReport, concat(inPath, "/running"), "Running", concat(inRunning));
}

void appendGroups(TqString& ioReport, const TqString& inPath, const GroupEntries& inEntries)
{
    if (inEntries.empty()) {
        appendLeaf(ioReport, inPath, "Groups", "(no groups defined)");
        return;
    }
    appendBranch(ioReport, inPath, "Groups", concat(inEntries.size()));
    TqString lastNode;
    for (const TqString& text : inEntries) {
        const auto entry = GroupEntry::parse(text);
        if (!entry)
            continue;
        const TqString node = concat(inPath, '/', entry->group, entry->version);
        if (node != lastNode)
            appendBranch(ioReport, node, entry->group, entry->version);
        appendLeaf(ioReport, concat(node, '/', entry->target), entry->target, {});
        lastNode = node;
    }
}

} // namespace

void RelaywireConnector::appendDiagnostics(TqString& ioReport, const TqString& inPath)
{
    const TqString path = concat(inPath, "/targets");
    const std::vector<Specifier> targets = getTargets();
    appendBranch(ioReport, path, "Targets", concat(targets.size()));
    appendLeaf(ioReport, concat(path, "/connector"), "Connector", getName());

    // A reader needs the two nodes before their children; the counts follow when they are known.
    appendCounts(ioReport, path, 0, 0);
    int installed = 0;
    int running = 0;
    for (const Specifier& target : targets) {
        const bool isRunning = target.isRunning();
        ++(isRunning ? running : installed);
        appendTargetDiagnostics(ioReport, concat(path, isRunning ? "/running/" : "/installed/", target),
                                target, isRunning);
    }
    appendCounts(ioReport, path, installed, running);
    appendGroups(ioReport, concat(path, "/groups"), getGroups().value_or(GroupEntries()));
}

void RelaywireConnector::appendTargetDiagnostics(TqString& ioReport, const TqString& inNode,
                                                 const Specifier& inTarget, bool inIsRunning)
{
    const TqString status = inIsRunning ? inTarget.getStatus() : TqString();
    appendBranch(ioReport, inNode, inTarget, status);
    appendLeafIfSet(ioReport, concat(inNode, "/group"), "Group", getGroup(inTarget));
    appendLeaf(ioReport, concat(inNode, "/path"), "Path", getPath(inTarget));
    appendLeafIfSet(ioReport, concat(inNode, "/displayname"), "Display Name",
                    getDisplayName(inTarget.getName(), inTarget.getVersion(), inTarget.getLocale()));
    appendLeaf(ioReport, concat(inNode, "/authentication"), "MsgAuthentication",
               onOrOff(getMessageAuthentication(inTarget)));
    appendLeaf(ioReport, concat(inNode, "/digest"), "MsgDigest", onOrOff(getMessageDigest(inTarget)));
    appendLeaf(ioReport, concat(inNode, "/lxbn"), "LXBN", onOrOff(getSupportsLXBN(inTarget)));
    appendLeafIfSet(ioReport, concat(inNode, "/bundleid"), "BundleID", getBundleIdentifier(inTarget));
    appendLeaf(ioReport, concat(inNode, "/status"), "Status", inIsRunning ? status : "(not running)");
    if (inIsRunning) {
        appendContextInfo(ioReport, inNode, inTarget);
        appendThreadInfo(ioReport, inNode, inTarget);
    }
    if (const TqString basename = getExecutableBasename(inTarget); !basename.empty())
        appendLeaf(ioReport, concat(inNode, "/exename"), "ExeName",
                   concat(basename, '.', getExecutableExtension(inTarget)));
}

void RelaywireConnector::appendContextInfo(TqString& ioReport, const TqString& inNode,
                                           const Specifier& inTarget)
{
    const TqString info = fetchInfo(inTarget, InfoSection::kContext, OwnProcess::getContextDiagnostics);
    for (const DiagnosticsLine& line : parseDiagnostics(info)) {
        const bool isReportedAlready = concat('/', inTarget) == line.path || line.label == "Name" ||
                                       line.label == "Path" || line.label == "Status";
        if (!isReportedAlready)
            ioReport << inNode << line.text << '\n';
    }
}

void RelaywireConnector::appendThreadInfo(TqString& ioReport, const TqString& inNode,
                                          const Specifier& inTarget)
{
    const TqString info = fetchInfo(inTarget, InfoSection::kThread, OwnProcess::getThreadDiagnostics);
    for (const DiagnosticsLine& line : parseDiagnostics(info))
        ioReport << inNode << line.text << '\n';
}

} // namespace TqObjects
