#pragma once

#include "core/TqVector.h"
#include "protocol/InterAppStream.h"
#include "runtime/MessageQueue.h"
#include "runtime/MsgHandler.h"

namespace TqObjects {

class RelaywireContext;

namespace RelaywireData {

/// What an endpoint consists of: its mailbox, its two queues and its handlers. Any thread may use it. The
/// mailbox is used only under the lock, so it can be closed at any time; a handler is shared with whoever
/// runs it, so it can be removed at any time.
class PrivateData : public TqLockable
{
public:
    /// Null stands for the process-wide context.
    std::shared_ptr<RelaywireContext> getContext() const;
    void setContext(const std::shared_ptr<RelaywireContext>& inContext);

    /// Replaces the mailbox, and names the queues after the new one. The empty text only closes it.
    void openMailbox(const TqString& inSpecifier);

    /// Empty without a mailbox.
    TqString getMailboxName() const;
    bool write(const TqString& inTarget, const TqString& inText,
               std::chrono::milliseconds inLongestWait = os::Mailslot::kLongestTurn);
    bool hasMail() const;

    /// Reads one waiting mailbox message into the receive text, and takes that text.
    bool receive();
    TqString takeReceivedText();

    MessageQueue& getIncoming() { return mIncoming; }
    MessageQueue& getOutgoing() { return mOutgoing; }

    /// The newest handler for exactly that type and serial number, else the oldest for any message of the
    /// type. The empty type finds a handler of any type that waits for the serial number.
    std::shared_ptr<MsgHandler> findHandler(const TqString& inType, Serial inSerial) const;

    /// Each answers the handler that it has taken out, if any.
    std::shared_ptr<MsgHandler> addHandler(std::shared_ptr<MsgHandler> inHandler);
    std::shared_ptr<MsgHandler> removeHandler(const TqString& inType, Serial inSerial);

    /// False when it is not registered.
    bool removeHandler(const MsgHandler& inHandler);

    /// Removes those that wait for the serial number, or all; the newest first. False when there was none.
    bool removeHandlers(std::optional<Serial> inSerial);
    TqVector<MsgHandler> getHandlers() const;

private:
    std::weak_ptr<RelaywireContext> mContext;
    std::unique_ptr<InterAppStream> mTransport;
    MessageQueue mIncoming;
    MessageQueue mOutgoing;
    TqVector<MsgHandler> mHandlers;
};

} // namespace RelaywireData
} // namespace TqObjects
