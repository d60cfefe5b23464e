// From an endpoint's mailbox to its handlers.

#include "runtime/Relaywire.h"

#include "runtime/PrivateData.h"

namespace TqObjects {
namespace {

/// The answers after which no further one comes, with their debug events.
constexpr std::pair<std::string_view, std::string_view> kLastAnswers[] = {
    {MessageType::kProcessed, "handled: Processed"},
    {MessageType::kError, "handled: error"},
    {MessageType::kTimeout, "handled: time out"},
};

/// Handlers know an answer as a script message whose answer field holds the number of its kind.
void presentAsScript(Message& ioMessage)
{
    for (const AnswerField& field : kAnswerFields) {
        if (ioMessage.type == field.name) {
            ioMessage.type = MessageType::kScript;
            ioMessage.*field.serial = static_cast<Serial>(field.kind);
        }
    }
}

// Code 0 makes dispatch answer with a result, any other code with an error; the text becomes the
// body of either.
struct Outcome
{
    int code = 0;
    TqString text;
};

// An exception ends here as an ordinary outcome, so dispatch still removes a handler that is used
// up and still answers the sender. Text the handler wrote before it threw is dropped.
Outcome runHandler(MsgHandler& inHandler, const Message& inMessage)
{
    try {
        // Only the copy is rewritten. The original keeps its type, by which finishDispatch
        // recognises a last answer, and from which the kind below is taken.
        Message copy(inMessage);
        presentAsScript(copy);
        Outcome outcome;
        outcome.code = inHandler.handle(inMessage.kind(), copy, &outcome.text);
        return outcome;
    } catch (...) {
        return {ErrorCode::kException, "Exception"};
    }
}

} // namespace

bool Relaywire::processIncoming(Serial inSerial, Dispatching inDispatching)
{
    // Comes before the pick, so that an expired message is not dispatched.
    mData->getIncoming().purgeTimedOut();
    // The lock spans reading and parsing, so another thread cannot slip its text in between. It is
    // released before dispatch, and handlers run without it.
    if (const ObjectLock lock(*this); mData->receive())
        receiveFromStream();
    if (inDispatching == Dispatching::kOnlyReceive)
        return false;

    const std::shared_ptr<Message> message = mData->getIncoming().pick(inSerial);
    if (!message)
        return false;
    dispatch(*message);
    // A rejected message must not count as a last answer, or it would remove the handlers that
    // still wait for the real one.
    if (!message->failsAuthentication())
        finishDispatch(*message);
    // True even when no handler was found: the message has left the queue, and pumpEndpoint must
    // go on to the next.
    return true;
}

void Relaywire::receiveFromStream()
{
    const ObjectLock lock(*this);
    const TqString text = mData->takeReceivedText();
    // One read may bring several messages. parse answers how much it has used, and the loop ends
    // only if that is more than nothing each time.
    for (std::string_view rest = text; !rest.empty();) {
        auto message = std::make_shared<Message>();
        rest.remove_prefix(message->parse(rest));
        if (message->type != MessageType::kIgnore)
            acceptFromMailbox(std::move(message));
    }
}

void Relaywire::acceptFromMailbox(std::shared_ptr<Message> inMessage)
{
    // "Received" confirms arrival, not handling, so it goes out before the message is queued. A
    // message that fails authentication is queued without it, and dispatch answers it with an
    // error.
    if (!inMessage->failsAuthentication()) {
        Message answer;
        answer.receivedOf = inMessage->serialNumber;
        respond(*inMessage, MessageType::kReceived, &answer);
    }
    mData->getIncoming().add(std::move(inMessage));
}

void Relaywire::dispatch(const Message& inMessage)
{
    if (inMessage.isEmptyScript())
        return;
    if (inMessage.failsAuthentication()) {
        replyError(inMessage, "ERROR: MESSAGE REJECTED", ErrorCode::kRejected);
        return;
    }
    auto handler = findHandler(inMessage.type, inMessage.serialNumber);
    if (!handler)
        handler = findHandler(MessageType::kScript);
    // Without a handler there is neither a result nor an error; a sender that asked for it still
    // gets "Processed" from finishDispatch.
    if (!handler)
        return;

    const Outcome outcome = runHandler(*handler, inMessage);
    // A handler registered for serial number 12 goes after a message numbered 12, while one
    // without a number stays. The first test keeps the latter from matching a message that has no
    // number either.
    if (inMessage.serialNumber != kNoSerial && inMessage.serialNumber == handler->serial())
        mData->removeHandler(*handler);
    if (outcome.code == 0)
        replyResult(inMessage, outcome.text);
    else
        replyError(inMessage, outcome.text, outcome.code);
}

void Relaywire::finishDispatch(const Message& inMessage)
{
    for (const auto& [type, event] : kLastAnswers) {
        if (inMessage.type == type) {
            // Removes the handlers of every type for this number: after "Processed", one that
            // waited for an error has nothing more to expect. The return keeps a last answer from
            // being answered with "Processed" itself.
            removeHandlersForSerial(inMessage.serialNumber);
            mData->getIncoming().raiseEvent(inMessage, event);
            return;
        }
    }
    if (inMessage.type != MessageType::kIgnore) {
        respond(inMessage, MessageType::kProcessed);
        mData->getIncoming().raiseEvent(inMessage, "processed");
    }
}

} // namespace TqObjects
