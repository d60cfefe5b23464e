// What an endpoint sends: messages, queued messages and answers.

#include "runtime/Relaywire.h"

#include "runtime/PrivateData.h"
#include "runtime/RelaywireContext.h"
#include "targets/Queries.h"

#include <algorithm>

namespace TqObjects {
namespace {

using RelaywireData::MessageQueue;

constexpr int kPollMilliseconds = 100;
constexpr int kLaunchWaitSeconds = 300;
constexpr std::int64_t kDefaultDetectorTimeout = 60;

/// A queued message is tried again at the next round, so a round does not wait long for a writer that holds
/// the target's mailbox, which would hold up the pump thread's other work and a stop that waits for the
/// queue.
constexpr std::chrono::milliseconds kLongestTurnForQueued(100);

/// Asks inIsDone ten times a second until it is true or the time is up.
bool pollFor(int inSeconds, const std::function<bool()>& inIsDone)
{
    const double limit = static_cast<double>(inSeconds) * os::kMillisecondsPerSecond;
    for (const RelaywireUtils::Timer timer; timer.elapsed() < limit; os::sleepMs(kPollMilliseconds)) {
        if (inIsDone())
            return true;
    }
    return false;
}

bool isTimeoutThatSenderDetects(const Message& inMessage, const Specifier& inTarget)
{
    return inMessage.type == MessageType::kTimeout && inTarget != inMessage.sender &&
           inMessage.getHeader(HeaderName::kTimeoutDetector) == TimeoutDetector::kSender;
}

/// A message's time-out does not run while it waits for its target, until it has waited for ten minutes.
void renewOrExpire(Message& ioMessage)
{
    const TqString stamp = ioMessage.getHeader(HeaderName::kQueueStamp);
    const std::int64_t now = os::nowSeconds();
    const std::int64_t firstQueued =
        stamp.empty()
            ? ioMessage.timestamp
            : static_cast<std::int64_t>(std::clamp(stamp.toNumber(), 1.0, static_cast<double>(now)));
    ioMessage.setHeader(HeaderName::kQueueStamp, firstQueued);

    if (now - firstQueued < MessageQueue::kDefaultTimeout) {
        ioMessage.timestamp = now;
        return;
    }
    ioMessage.timestamp = firstQueued;
    ioMessage.timeout = std::clamp<std::int64_t>(ioMessage.timeout, 1, MessageQueue::kDefaultTimeout - 1);
}

} // namespace

bool Relaywire::send(Message& ioMessage, Launching inLaunching, int inWaitSeconds,
                     const TqString& inLaunchParameters)
{
    const auto fail = [&](std::string_view inText) {
        return replyError(ioMessage, inText, ErrorCode::kCannotSend, inWaitSeconds);
    };
    if (ioMessage.isEmptyScript())
        return false;
    const Specifier target(ioMessage.target, Resolution::kPreferRunning);
    if (target.empty())
        return fail("ERROR: INVALID SPECIFIER");
    if (isTimeoutThatSenderDetects(ioMessage, target))
        return false;

    completeAddressing(ioMessage, target);
    TqString text;
    if (!ioMessage.toStreamText(text))
        return fail("ERROR: CAN'T STREAM MESSAGE TO STRING");

    // Before the message leaves, or another thread could see its answer before there is a detector to cancel.
    const bool hasDetector = addTimeoutDetector(ioMessage);
    const bool isDelivered = deliver(ioMessage, text);
    if (const auto error =
            isDelivered ? std::nullopt : queueForLaunch(ioMessage, inLaunching, inLaunchParameters)) {
        if (hasDetector)
            mData->getIncoming().cancelTimeoutDetector(ioMessage.serialNumber);
        return fail(*error);
    }

    if (inWaitSeconds == 0)
        return isDelivered;
    if (!isDelivered)
        pollFor(kLaunchWaitSeconds, [&] { return target.isRunning(); });
    return waitForAnswer(ioMessage, inWaitSeconds);
}

void Relaywire::completeAddressing(Message& ioMessage, const Specifier& inTarget)
{
    if (const Context context = getContext(); context && ioMessage.serialNumber == 0)
        ioMessage.serialNumber = context->nextSerial();
    if (ioMessage.sender.empty())
        ioMessage.sender = getSpecifier();
    ioMessage.target = inTarget;
    ioMessage.timestamp = os::nowSeconds();

    // An answer carries its receiver's serial number, which may also be one that our handlers wait for.
    const bool isAnswer = ioMessage.type == MessageType::kReceived || ioMessage.type == MessageType::kResult;
    const bool isAwaited = !isAnswer && findHandler({}, ioMessage.serialNumber);

    // "Processed" is the last answer, which tells us that the handlers of this message can go.
    const bool canBeAnswered =
        ioMessage.type != MessageType::kIgnore && ioMessage.type != MessageType::kDebug;
    if (canBeAnswered && !ioMessage.wantsAnswer(MessageType::kProcessed) &&
        (!ioMessage.responseRequest.empty() || isAwaited))
        ioMessage.responseRequest << ' ' << MessageType::kProcessed;
}

bool Relaywire::deliver(const Message& inMessage, const TqString& inText)
{
    if (const auto local = findEndpoint(inMessage.target, getContext())) {
        if (inMessage.wantsAnswer(MessageType::kReceived))
            acknowledgeLocally(inMessage);
        return local->mData->getIncoming().add(std::make_shared<Message>(inMessage));
    }
    return !mData->getOutgoing().hasMessageFor(inMessage.target) && mData->write(inMessage.target, inText);
}

void Relaywire::acknowledgeLocally(const Message& inMessage)
{
    Message answer(inMessage);
    std::swap(answer.target, answer.sender);
    answer.responseRequest = {};
    answer.timeout = 0;
    answer.type = MessageType::kReceived;
    answer.receivedOf = inMessage.serialNumber;
    if (TqString text; answer.toStreamText(text))
        deliver(answer, text);
}

/// Answers the text of the error, if there is one.
std::optional<std::string_view> Relaywire::queueForLaunch(const Message& inMessage, Launching inLaunching,
                                                          const TqString& inParameters)
{
    if (inLaunching == Launching::kSuppressed)
        return "ERROR: LAUNCHING IS SUPPRESSED";
    // A queued message leaves through our own mailbox.
    if (getSpecifier().empty() ||
        (!Specifier(inMessage.target).isRunning() &&
         !launch(inMessage.target, inParameters, os::WindowState::kNormal, getContext())))
        return "ERROR: TARGET COULD NOT BE LAUNCHED";
    mData->getOutgoing().add(std::make_shared<Message>(inMessage));
    return std::nullopt;
}

/// The detector is a message to ourselves that nobody picks, so that its expiry answers "Timeout".
bool Relaywire::addTimeoutDetector(const Message& inMessage)
{
    if (!inMessage.wantsAnswer(MessageType::kTimeout) ||
        inMessage.getHeader(HeaderName::kTimeoutDetector) == TimeoutDetector::kTarget)
        return false;
    const auto detector = std::make_shared<Message>();
    detector->target = detector->sender = inMessage.sender;
    detector->type = MessageType::kIgnore;
    detector->responseRequest = MessageType::kTimeout;
    detector->serialNumber = inMessage.serialNumber;

    // A second later than the message itself, whose target then has the first word.
    constexpr std::int64_t kLongestTimeout = std::numeric_limits<std::int64_t>::max() - 1;
    detector->timeout =
        inMessage.timeout > 0 ? std::min(inMessage.timeout, kLongestTimeout) + 1 : kDefaultDetectorTimeout;
    return mData->getIncoming().add(detector);
}

bool Relaywire::waitForAnswer(const Message& inMessage, int inSeconds)
{
    return pollFor(inSeconds, [&] {
        pump(kPumpAll, getContext());
        return !findHandler({}, inMessage.serialNumber);
    });
}

void Relaywire::pumpOutgoing()
{
    mData->getOutgoing().purgeTimedOut();
    const bool hasMailbox = !getSpecifier().empty();
    std::vector<TqString> unreachableTargets;
    mData->getOutgoing().offerEach([&](Message& ioMessage) {
        if (std::ranges::count(unreachableTargets, ioMessage.target) == 0) {
            TqString text;
            if (!hasMailbox || !ioMessage.toStreamText(text) ||
                mData->write(ioMessage.target, text, kLongestTurnForQueued))
                return true;
            unreachableTargets.push_back(ioMessage.target);
        }
        renewOrExpire(ioMessage);
        return false;
    });
}

bool Relaywire::respond(const Message& inMessage, std::string_view inAnswerType, Message* ioAnswer)
{
    if (!inMessage.wantsAnswer(inAnswerType))
        return false;
    Message newAnswer;
    Message& answer = ioAnswer ? *ioAnswer : newAnswer;
    answer.target = inMessage.sender;
    answer.sender =
        inMessage.target.empty() || inMessage.target.contains("\n") ? getSpecifier() : inMessage.target;
    answer.responseRequest = {};
    answer.timeout = 0;

    // The oldest peers send no version, and know an answer only by its answer lines.
    const Context context = getContext();
    const bool isUnversioned = inMessage.version.empty();
    answer.type = isUnversioned ? inMessage.type.view() : inAnswerType;
    answer.serialNumber = isUnversioned && context ? context->nextSerial() : inMessage.serialNumber;
    return send(answer, Launching::kSuppressed);
}

bool Relaywire::replyResult(const Message& inMessage, const TqString& inResult)
{
    // The copy keeps the request's headers, but one that a peer could send and we cannot write must not cost
    // the peer its answer.
    Message answer(inMessage);
    answer.removeUnwritableHeaders();
    answer.resultOf = inMessage.serialNumber;
    answer.body = inResult;
    return respond(inMessage, MessageType::kResult, &answer);
}

bool Relaywire::replyError(const Message& inMessage, const TqString& inText, int inCode, int inWaitSeconds)
{
    Message answer;
    answer.errorOf = inMessage.serialNumber;
    answer.body = inText;
    answer.setHeader(HeaderName::kErrorCode, inCode);
    respond(inMessage, MessageType::kError, &answer);
    if (inWaitSeconds != 0 && findHandler(MessageType::kError, inMessage.serialNumber))
        waitForAnswer(inMessage, inWaitSeconds);
    return false;
}

} // namespace TqObjects
