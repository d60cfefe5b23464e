#pragma once

#include "protocol/Message.h"

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace TqObjects::RelaywireData {

/// Messages in the order of their arrival, each until it times out. Any thread may use it. Time-out answers
/// and debug events go out after the lock is released, since they lead into other queues.
class MessageQueue : public TqLockable
{
public:
    /// For a message that names no time-out.
    static constexpr std::int64_t kDefaultTimeout = 600;

    /// False without a message, a sender or a target.
    bool add(std::shared_ptr<Message> inMessage);

    /// Takes the oldest message that has not timed out, or gives null. Time-out detectors stay in the queue:
    /// for kNoSerial all of them, otherwise those that answer inSerial.
    std::shared_ptr<Message> pick(Serial inSerial);
    bool pickAndDelete(Serial inSerial) { return pick(inSerial) != nullptr; }

    /// Offers each message to inTake, in order, and removes those that it answers true for. The lock is held
    /// throughout, so that no message is ever out of hasMessageFor's sight.
    void offerEach(const std::function<bool(Message&)>& inTake);

    /// Removes the messages that have timed out, or all, and tells their senders.
    void purgeTimedOut();
    void purgeAll();

    void cancelTimeoutDetector(Serial inSerial);
    bool hasMessageFor(const TqString& inTarget) const;
    bool isEmpty() const;

    /// Sends the answer, if the sender wants it, through the process's main endpoint.
    static bool notifySenderOfTimeout(const Message& inMessage, std::string_view inAnswerType,
                                      const TqString& inQueueName);

    /// The path under which a debugger is told of this queue's events; without one it is not told.
    void setName(const TqString& inName);
    void raiseEvent(const Message& inMessage, std::string_view inEvent) const;

    /// Lists the log messages under a path that begins with "/log", otherwise the others, and counts them.
    int appendDiagnostics(TqString& ioReport, const TqString& inPath) const;

private:
    using Messages = std::vector<std::shared_ptr<Message>>;
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    Messages takeIf(const std::function<bool(Message&)>& inTake);
    void noteDeadline(const Message& inMessage);
    void answerWithTimeout(const Messages& inMessages) const;
    TqString getName() const;

    std::deque<std::shared_ptr<Message>> mMessages;
    TqString mName;

    /// No message times out before this second, which spares most purges the walk over a long queue.
    std::int64_t mEarliestDeadline = kNever;
};

} // namespace TqObjects::RelaywireData
