#pragma once

#include "targets/RVXIterator.h"
#include "targets/RelaywireConnector.h"

namespace TqObjects {

/// The targets of the installer's store. The store is the installer's to change: a registered target lasts
/// until the next load.
class RVXConnector : public RelaywireConnector
{
public:
    /// The name of the master connector of DomainType::kTechnology.
    static constexpr std::string_view kName = "RVX";

    /// An unknown domain type counts as kTechnology.
    explicit RVXConnector(const TqString& inConstructionName, SessionRole inRole = SessionRole::kMaster,
                          DomainType inType = DomainType::kTechnology);

    /// The last connector to go also forgets the payload library's folder.
    ~RVXConnector() override;

    bool storeTarget(const RWConnectorAppInfo&) override { return true; }
    bool unstoreTarget(const RWConnectorAppInfo&) override { return true; }
    bool addGroupEntry(const Specifier&, const TqString&, const TqString&) override { return false; }
    bool removeGroupEntry(const Specifier&, const TqString&, const TqString&) override { return false; }
    TqString getName() override;

    /// Unloads, with true, when the store has changed since the last load. With inForce it loads again in any
    /// case, and answers as probeLegacyTargets does.
    bool refresh(bool inForce) override;
    std::uint32_t getLastModTime() override;
    bool load(RWConnectorAppInfoList& outTargets, GroupEntries& outGroups) override;
    bool knowsTarget(const RWConnectorAppInfo& inRecord) override;

private:
    bool unloadIfChanged(bool inForce);

    RVXSession mSession;
    StoreTimes mTimes;
    const SessionRole mRole;
};

} // namespace TqObjects
