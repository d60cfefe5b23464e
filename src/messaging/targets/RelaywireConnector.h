#pragma once

#include "targets/GroupEntry.h"
#include "targets/RWConnectorAppInfo.h"
#include "targets/Specifier.h"

#include <memory>

namespace TqObjects {

/// The registry of target applications, which a subclass loads from its store on first use. While the load
/// has failed, no target is known. Any thread may call it: the lock guards loading and changing, and is not
/// held while specifiers are resolved, other processes are asked or programs are started.
class RelaywireConnector : public TqLockable
{
public:
    /// The index under which getTargetSpecifier gives the name that the connector was made for.
    static constexpr int kOwnIndex = -1;

    /// What getQDVDictionary gives for a target that has none.
    static constexpr std::string_view kNoDictionary = "none";

    struct NewTarget
    {
        TqString path;
        TqString displayName;
        bool isShellTool = false;
        bool isOnlyRunning = false; ///< it was found running, not installed
    };

    /// Asks every running target about itself.
    virtual void appendDiagnostics(TqString& ioReport, const TqString& inPath);

    /// The requested application's target in that version of inGroup which the reference belongs to.
    virtual Specifier resolveInGroup(const TqString& inReference, const TqString& inRequested,
                                     const TqString& inGroup);

    /// The group with the highest group version that lists the target.
    virtual TqString getGroup(const TqString& inSpecifier, TqString* outGroupVersion = nullptr);
    virtual Specifier resolveInGroupVersion(const TqString& inApplication, const TqString& inGroup,
                                            const TqString& inGroupVersion);

    virtual bool isLoaded();

    /// Starts the target and remembers its process. A launched extra instance becomes a target of its own.
    virtual bool launch(const TqString& inSpecifier, const TqString& inParameters, os::WindowState inWindow);

    virtual int getTargetCount();
    virtual TqString getTargetSpecifier(int inIndex);

    /// The name of the target's executable when it has no display name.
    virtual TqString getDisplayName(const TqString& inApplication, const TqString& inVersion,
                                    const TqString& inLocale);
    virtual void bringToFront(const TqString& inSpecifier);

    /// A target's fields. For an unknown target they are empty or false, but the two message flags are true.
    virtual TqString getPath(const TqString& inSpecifier);
    virtual bool getSupportsLXBN(const TqString& inSpecifier);
    virtual bool getIsShellTool(const TqString& inSpecifier);
    virtual bool getMessageAuthentication(const TqString& inSpecifier);
    virtual bool getMessageDigest(const TqString& inSpecifier);
    virtual TqString getBundleIdentifier(const TqString& inSpecifier);
    virtual TqString getExecutableBasename(const TqString& inSpecifier);
    virtual TqString getExecutableExtension(const TqString& inSpecifier);
    virtual TqString getQDVDictionary(const TqString& inSpecifier);
    virtual TqString getDeveloperInstallPath(const TqString& inSpecifier);
    virtual TqString getRedirectTo(const TqString& inSpecifier);

    /// Every instance has a process of its own; 0 when this library did not launch it.
    virtual bool setProcessId(const TqString& inSpecifier, os::ProcessId inProcess);
    virtual os::ProcessId getProcessId(const TqString& inSpecifier);

    /// Forgets what was loaded, so that the next access loads again.
    virtual void unload();

    /// Changes to the store. An empty group version stands for none.
    virtual bool storeTarget(const RWConnectorAppInfo& inRecord) = 0;
    virtual bool addTarget(const Specifier&, const NewTarget&) { return false; }
    virtual bool unstoreTarget(const RWConnectorAppInfo& inRecord) = 0;
    virtual bool removeTarget(const Specifier&, const TqString& /*inDisplayName*/) { return false; }
    virtual bool addGroupEntry(const Specifier& inTarget, const TqString& inGroup,
                               const TqString& inGroupVersion) = 0;
    virtual bool removeGroupEntry(const Specifier& inTarget, const TqString& inGroup,
                                  const TqString& inGroupVersion) = 0;

    /// The kind of store.
    virtual TqString getName() = 0;

    /// The XML with which an installer would describe the target or, for "groups", the suites.
    virtual TqString getPayloadConfiguration(const TqString& inSpecifier);

    /// Takes over the targets and group entries of a connector of another kind. True when it took them all.
    virtual bool importFrom(RelaywireConnector& inOther);

    /// Removes everything from the store and unloads. True when the store let go of it all.
    virtual bool removeAll();

    /// removeAll, then a new load; with inForce the answer is that of probeLegacyTargets.
    virtual bool refresh(bool inForce);
    virtual std::uint32_t getLastModTime() { return 0; }

    /// Both were made for one name and hold the same targets and group entries.
    virtual bool equals(RelaywireConnector& inOther);
    virtual bool load(RWConnectorAppInfoList& outTargets, GroupEntries& outGroups) = 0;

    /// As equals, but an entry or a target that is listed twice does not count.
    virtual bool validate(RelaywireConnector& inOther);
    virtual bool knowsTarget(const RWConnectorAppInfo&) { return false; }

    /// Offers the store each older sibling application that runs but is not installed. True when one does.
    virtual bool probeLegacyTargets();

    /// Null and nothing while the load has failed. The list stays usable after an unload.
    std::shared_ptr<RWConnectorAppInfoList> getTargetList();
    std::optional<GroupEntries> getGroups();
    std::vector<Specifier> getTargets();

    /// Adds a record to the store and the list. A shell tool gets a batch wrapper beside it.
    bool registerTarget(RWConnectorAppInfo inRecord);

    /// The installed target that inCandidate, or else inRequested, stands for; empty when there is none.
    Specifier completeCandidate(const TqString& inRequested, const TqString& inCandidate);

    /// Pieces of a payload configuration.
    static TqString xmlDataLine(const TqString& inKey, const TqString& inValue);
    static TqString groupDomainFor(const TqString& inEntry);
    static TqString domainFor(const TqString& inText);

    /// A running target's own diagnostics, each line behind inNode.
    static void appendContextInfo(TqString& ioReport, const TqString& inNode, const Specifier& inTarget);
    static void appendThreadInfo(TqString& ioReport, const TqString& inNode, const Specifier& inTarget);

protected:
    explicit RelaywireConnector(TqString inConstructionName)
        : mConstructionName(std::move(inConstructionName))
    {}

private:
    std::optional<RWConnectorAppInfo> lookUp(const TqString& inSpecifier);

    template <class Field>
    Field getField(const TqString& inSpecifier, Field StoredAppInfo::*inField, Field inIfUnknown = {});

    void recordLaunch(RWConnectorAppInfo inRecord, const TqString& inSpecifier, os::ProcessId inProcess);
    void appendTargetDiagnostics(TqString& ioReport, const TqString& inNode, const Specifier& inTarget,
                                 bool inIsRunning);

    GroupEntries mGroups;
    std::shared_ptr<RWConnectorAppInfoList> mTargets;
    bool mIsLoaded = false;
    const TqString mConstructionName;
};

} // namespace TqObjects
