#pragma once

#include "core/Thread.h"
#include "protocol/InterAppStream.h"
#include "runtime/MsgHandler.h"

#include <vector>

namespace TqObjects {

class RelaywireContext;

/// The pump thread. Ten times a second it answers a query in the process's "#thread" mailbox from its status
/// table, and moves the endpoints' messages, so that both go on while the application is busy. It never runs
/// an endpoint's handler. The lock guards the table and the mailbox, and is not held while a handler runs.
class RelaywireThread : public Thread
{
public:
    RelaywireThread(const std::shared_ptr<RelaywireContext>& inContext, const TqString& inSpecifier);

    static TqString mailboxNameFor(const TqString& inSpecifier);

    /// Empty while there is no mailbox.
    TqString getMailboxName() const;

    /// Opens the mailbox first, so that it is there when the set-up returns. Without one the thread ends.
    void start() override;
    void run() override;
    void onEnd() override;

    /// Also waits for the thread to end, and answers whether it has.
    bool requestStop() override;

    /// One cycle.
    void pump();
    bool reply(const Message& inRequest, const TqString& inAnswer);

    /// What the cycle would send in answer to a ping, which it may change; empty for no answer.
    TqString answer(Message& ioPing);

    /// Serves another context, under the name of that one's main endpoint, which may differ from the name
    /// that the set-up asked for. One without a main endpoint counts as none.
    void setContext(const std::shared_ptr<RelaywireContext>& inContext);

    // The status table

    /// The empty value removes the entry. False only for an empty name.
    bool setPingValue(const TqString& inName, const TqString& inValue);

    /// "STATUS" reads "BUSY" in place of "IDLE" once the application has missed ten of its usual pumps.
    TqString getPingValue(const TqString& inName) const;

    /// The handler answers in place of the value. A missing entry is made, with its name as its value.
    bool setPingHandler(const TqString& inName, std::shared_ptr<MsgHandler> inHandler);
    std::shared_ptr<MsgHandler> getPingHandler(const TqString& inName) const;

    /// The entry's index, or -1.
    int findPing(const TqString& inName) const;

    /// The entry goes after that many seconds; never for 0. False when there is none.
    bool setPingTimeout(const TqString& inName, int inSeconds);
    void purgeExpiredPings();
    bool isIdle() const;

    /// False for the three entries that name a debugger, to which events are forwarded.
    static bool isNotForwardName(const TqString& inName);

    void appendDiagnostics(TqString& ioReport, const TqString& inPath) const;

private:
    struct PingData
    {
        TqString name;
        TqString value;
        std::shared_ptr<MsgHandler> handler;
        std::int64_t expiry = 0; ///< in seconds; 0 for never

        void appendDiagnostics(TqString& ioReport, const TqString& inParentPath) const;
    };

    std::shared_ptr<RelaywireContext> getContext() const;
    void openMailbox(const TqString& inName);
    TqString takeMail();
    void answerPing(Message& ioPing);
    void pumpEndpoints();
    void runIdleHandler();

    void measurePump(const TqString& inStatus);
    double getTimeSinceLastPump() const;

    const TqString mRequestedMailbox;
    std::weak_ptr<RelaywireContext> mContext;
    std::unique_ptr<InterAppStream> mStream;
    std::vector<PingData> mEntries;

    /// In milliseconds; 0 until known.
    double mAveragePumpInterval = 0;
    double mLastPumpTime = 0;

    /// Once run has ended, nobody would read a new mailbox, which would make the process look alive.
    bool mHasEnded = false;
};

/// That of the process-wide context, or null.
std::shared_ptr<RelaywireThread> getPumpThread();

} // namespace TqObjects
