#pragma once

#include "targets/GroupEntry.h"
#include "targets/RVXIterator.h"

namespace TqObjects {

/// The walk that fills a connector's lists. A target without a path gets one from the payload that names it.
class RVXInitLists final : public RVXIterator
{
public:
    RVXInitLists(RWConnectorAppInfoList& outTargets, GroupEntries& outGroups)
        : mTargets(outTargets), mGroups(outGroups)
    {}

private:
    /// Ties a target's domain to a path inside the installation of its product.
    struct PayloadJoin
    {
        TqString code;
        TqString configurationPath;
    };

    void begin(const RVXSession& inSession) override;
    void end(const RVXSession&) override;
    bool onReadFailed(const RVXSession&, const TqString&, const TqString&) override;
    bool onRecord(const RVXSession&, const TqString&, RWConnectorAppInfo& ioRecord) override;
    bool onGroupEntry(const RVXSession&, const TqString&, const TqString& inEntry) override;

    void joinPayload(const RVXSession& inSession, const TqString& inPayload);
    TqString findPayloadPath(const RWConnectorAppInfo& inRecord) const;

    RWConnectorAppInfoList& mTargets;
    GroupEntries& mGroups;
    std::vector<PayloadJoin> mJoins;
};

/// The executable in the product's folder. inConfigurationPath is that folder or, when it holds a dot, a file
/// in one of its subfolders.
TqString derivePayloadPath(const RWConnectorAppInfo& inRecord, const TqString& inConfigurationPath);

} // namespace TqObjects
