#pragma once

#include "targets/RVXSession.h"
#include "targets/RWConnectorAppInfo.h"

namespace TqObjects {

/// When the payload database and the store last changed; 0 when unknown.
struct StoreTimes
{
    std::uint32_t payloads = 0;
    std::uint32_t store = 0;
};

/// A walk over the store, which hands its subclass each target and each group entry. The answers of the
/// steps tell how the step went; they do not stop the walk.
class RVXIterator
{
public:
    virtual ~RVXIterator() = default;

    /// False when the store cannot be read. An empty store is no failure.
    bool walk(const RVXSession& inSession);
    const StoreTimes& getTimes() const { return mTimes; }

protected:
    virtual void begin(const RVXSession&) {}
    virtual void end(const RVXSession&) {}
    virtual bool beginDomain(const RVXSession&, const TqString& /*inDomain*/, RWConnectorAppInfo&)
    {
        return true;
    }
    virtual bool endDomain(const RVXSession& inSession, const TqString& inDomain,
                           RWConnectorAppInfo& ioRecord);
    virtual bool onKey(const RVXSession& inSession, const TqString& inDomain, const TqString& inKey,
                       RWConnectorAppInfo& ioRecord);
    virtual bool onReadFailed(const RVXSession&, const TqString& /*inDomain*/, const TqString& /*inKey*/)
    {
        return false;
    }
    virtual bool onRecord(const RVXSession& inSession, const TqString& inDomain,
                          RWConnectorAppInfo& ioRecord) = 0;
    virtual bool onGroupEntry(const RVXSession& inSession, const TqString& inKey,
                              const TqString& inEntry) = 0;

private:
    bool walkDomain(const RVXSession& inSession, const TqString& inDomain);

    StoreTimes mTimes;
};

/// inText when it is an "https://" address of a host below the maker's domain; otherwise empty.
TqString validateHomeUrl(const TqString& inText);

} // namespace TqObjects
