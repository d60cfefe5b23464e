#pragma once

#include "core/TqVector.h"
#include "protocol/Message.h"

#include <atomic>

namespace TqObjects {

class Relaywire;
class RelaywireConnector;
class RelaywireThread;

/// What the endpoints of a process share: the pump thread and the serial numbers. Any thread may use it.
class RelaywireContext : public TqLockable, public std::enable_shared_from_this<RelaywireContext>
{
public:
    /// Starts a pump thread for the specifier.
    static std::shared_ptr<RelaywireContext> create(const TqString& inSpecifier);
    ~RelaywireContext() override;

    /// Stops the pump thread, gives up being the process-wide context and closes every endpoint.
    void close();

    /// Makes inContext the process-wide one and closes the former, whose endpoints and serial numbers it
    /// takes over. Null only closes.
    static void install(const std::shared_ptr<RelaywireContext>& inContext);

    /// The process-wide context, without waiting for a set-up.
    static std::shared_ptr<RelaywireContext> getInstalled();
    static std::shared_ptr<RelaywireConnector> getConnector();

    /// A context that the first main endpoint has made lasts only as long as it has endpoints.
    void markImplicit() { mIsImplicit = true; }
    bool isImplicit() const { return mIsImplicit; }

    /// That of the main endpoint; without one, that of the set-up.
    TqString getSpecifier() const;

    /// "user@machine".
    TqString getClientName() const;

    /// Never null.
    const std::shared_ptr<RelaywireThread>& getThread() const { return mThread; }
    Serial nextSerial();

    void addEndpoint(std::shared_ptr<Relaywire> inEndpoint);

    /// Answers the context's share of it; null when it had none.
    std::shared_ptr<Relaywire> removeEndpoint(const Relaywire& inEndpoint);
    bool hasEndpoint(const Relaywire& inEndpoint) const;

    /// Null behind the last.
    std::shared_ptr<Relaywire> getEndpoint(int inIndex) const;
    int getEndpointCount() const;
    TqVector<Relaywire> getEndpoints() const;

    /// By its full specifier.
    std::shared_ptr<Relaywire> findEndpoint(const TqString& inSpecifier) const;

    /// The pump thread's mailbox follows the main endpoint's name.
    void setMainEndpoint(const std::shared_ptr<Relaywire>& inEndpoint);
    std::shared_ptr<Relaywire> getMainEndpoint() const;

    bool getLogging() const { return mIsLogging; }
    void setLogging(bool inIsOn) { mIsLogging = inIsOn; }

    void appendDiagnostics(TqString& ioReport, const TqString& inPath) const;

    /// A node that counts the endpoints, and each of them under it.
    void appendEndpointDiagnostics(TqString& ioReport, const TqString& inNode, const TqString& inLabel) const;

private:
    explicit RelaywireContext(TqString inSpecifier);
    void takeOver(RelaywireContext& ioFormer);
    Serial peekSerial() const;

    const TqString mSetupSpecifier;
    std::shared_ptr<RelaywireThread> mThread;
    Serial mNextSerial;
    TqVector<Relaywire> mEndpoints;
    std::weak_ptr<Relaywire> mMainEndpoint;
    std::atomic<bool> mIsImplicit = false;
    std::atomic<bool> mIsLogging = false;
    mutable std::once_flag mClientNameFetched;
    mutable TqString mClientName;
};

} // namespace TqObjects
