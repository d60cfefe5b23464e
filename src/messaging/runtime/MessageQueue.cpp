#include "runtime/MessageQueue.h"

#include "runtime/Relaywire.h"
#include "runtime/RelaywireUtils.h"

#include <algorithm>

namespace TqObjects::RelaywireData {
namespace {

bool staysInQueue(const Message& inMessage, Serial inSerial)
{
    const auto answersSerial = [&](const AnswerField& inField) {
        return inMessage.*inField.serial == inSerial;
    };
    return inMessage.type == MessageType::kIgnore &&
           (inSerial == kNoSerial || std::ranges::any_of(kAnswerFields, answersSerial));
}

bool isTimeoutDetector(const Message& inMessage)
{
    return inMessage.type == MessageType::kIgnore && inMessage.timeout > 0 &&
           inMessage.responseRequest == MessageType::kTimeout && inMessage.target == inMessage.sender;
}

void raiseQueueEvent(const Message& inMessage, const TqString& inQueueName, std::string_view inEvent)
{
    if (!inQueueName.empty())
        RelaywireUtils::forwardEvent(inMessage, Query::kForwardMessages, inQueueName, inEvent);
}

} // namespace

bool MessageQueue::add(std::shared_ptr<Message> inMessage)
{
    if (!inMessage || inMessage->sender.empty() || inMessage->target.empty())
        return false;
    if (inMessage->timestamp == 0)
        inMessage->timestamp = os::nowSeconds();
    if (inMessage->timeout == 0)
        inMessage->timeout = kDefaultTimeout;
    raiseEvent(*inMessage, "added");

    const ObjectLock lock(*this);
    noteDeadline(*inMessage);
    mMessages.push_back(std::move(inMessage));
    return true;
}

std::shared_ptr<Message> MessageQueue::pick(Serial inSerial)
{
    purgeTimedOut();
    std::shared_ptr<Message> picked;
    Messages requeued;
    {
        const ObjectLock lock(*this);
        for (; !picked && !mMessages.empty(); mMessages.pop_front()) {
            if (staysInQueue(*mMessages.front(), inSerial))
                requeued.push_back(mMessages.front());
            else
                picked = mMessages.front();
        }
        mMessages.insert(mMessages.end(), requeued.begin(), requeued.end());
    }
    for (const auto& message : requeued)
        raiseEvent(*message, "requeued");
    if (picked)
        raiseEvent(*picked, "picked");
    return picked;
}

void MessageQueue::offerEach(const std::function<bool(Message&)>& inTake)
{
    for (const auto& message : takeIf(inTake))
        raiseEvent(*message, "picked");
}

void MessageQueue::purgeTimedOut()
{
    if (const ObjectLock lock(*this); os::nowSeconds() < mEarliestDeadline)
        return;
    answerWithTimeout(takeIf(&Message::isTimedOut));
}

void MessageQueue::purgeAll()
{
    answerWithTimeout(takeIf([](const Message&) { return true; }));
}

void MessageQueue::cancelTimeoutDetector(Serial inSerial)
{
    const ObjectLock lock(*this);
    std::erase_if(mMessages, [&](const std::shared_ptr<Message>& inMessage) {
        return inSerial != kNoSerial && inMessage->serialNumber == inSerial && isTimeoutDetector(*inMessage);
    });
}

bool MessageQueue::hasMessageFor(const TqString& inTarget) const
{
    const ObjectLock lock(*this);
    return std::ranges::any_of(mMessages,
                               [&](const auto& inMessage) { return inMessage->target == inTarget; });
}

bool MessageQueue::isEmpty() const
{
    const ObjectLock lock(*this);
    return mMessages.empty();
}

bool MessageQueue::notifySenderOfTimeout(const Message& inMessage, std::string_view inAnswerType,
                                         const TqString& inQueueName)
{
    if (!inMessage.wantsAnswer(inAnswerType) || inMessage.failsAuthentication() ||
        inMessage.getHeader(HeaderName::kTimeoutDetector) == TimeoutDetector::kSender)
        return false;

    Message answer;
    answer.target = inMessage.sender;
    answer.sender = inMessage.target;
    if (inMessage.version.empty() || inMessage.version == ProtocolVersion::kFirst) {
        answer.type = inMessage.type;
    } else {
        answer.type = inAnswerType;
        answer.serialNumber = inMessage.serialNumber;
    }
    raiseQueueEvent(inMessage, inQueueName, "timed out");
    const auto endpoint = Relaywire::getMainEndpoint();
    return endpoint && endpoint->send(answer, Launching::kSuppressed);
}

void MessageQueue::setName(const TqString& inName)
{
    const ObjectLock lock(*this);
    mName = inName;
}

TqString MessageQueue::getName() const
{
    const ObjectLock lock(*this);
    return mName;
}

void MessageQueue::raiseEvent(const Message& inMessage, std::string_view inEvent) const
{
    raiseQueueEvent(inMessage, getName(), inEvent);
}

int MessageQueue::appendDiagnostics(TqString& ioReport, const TqString& inPath) const
{
    const ObjectLock lock(*this);
    int count = 0;
    for (const auto& message : mMessages) {
        if ((message->type == MessageType::kLog) == inPath.startsWith("/log")) {
            message->appendDiagnostics(ioReport, inPath);
            ++count;
        }
    }
    return count;
}

MessageQueue::Messages MessageQueue::takeIf(const std::function<bool(Message&)>& inTake)
{
    const ObjectLock lock(*this);
    Messages taken;
    mEarliestDeadline = kNever;
    for (auto& message : mMessages) {
        if (inTake(*message))
            taken.push_back(std::move(message));
        else
            noteDeadline(*message);
    }
    std::erase(mMessages, nullptr);
    return taken;
}

void MessageQueue::noteDeadline(const Message& inMessage)
{
    mEarliestDeadline = std::min(mEarliestDeadline, inMessage.getDeadline().value_or(kNever));
}

/// The newest first.
void MessageQueue::answerWithTimeout(const Messages& inMessages) const
{
    for (auto message = inMessages.rbegin(); message != inMessages.rend(); ++message)
        notifySenderOfTimeout(**message, MessageType::kTimeout, getName());
}

} // namespace TqObjects::RelaywireData
