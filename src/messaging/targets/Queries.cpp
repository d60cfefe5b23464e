#include "targets/Queries.h"

#include "os/Crypto.h"
#include "targets/OwnProcess.h"
#include "targets/ProcessStream.h"
#include "targets/RelaywireConnector.h"

#include <algorithm>
#include <atomic>

namespace TqObjects {
namespace RelaywireUtils {
namespace {

/// Answers do not say which request they belong to, so a mailbox can expect only one at a time. This is set
/// while the process stream's does, and stays set when nobody took that answer, because it may still come.
std::atomic<bool> gProcessStreamAwaitsAnswer;

bool isAnswerTo(const Message& inRequest, const Message& inMessage)
{
    return inMessage.sender == inRequest.target && !inMessage.failsAuthentication();
}

std::optional<TqString> readAnswer(const Message& inRequest, InterAppStream& inStream)
{
    if (!inStream.receive())
        return std::nullopt;
    Message message;
    message.parse(inStream.takeBuffer());
    if (!isAnswerTo(inRequest, message))
        return std::nullopt;
    const TqString answer = message.getHeader(HeaderName::kEchoRequest);
    return answer == Answer::kSeeBody ? message.body : answer;
}

void discardWaitingMessages(InterAppStream& inStream)
{
    while (inStream.receive())
        inStream.takeBuffer();
}

/// Short beside the time that a pump thread takes to answer, which looks into its mailbox every 100 ms.
constexpr int kLookIntervalMilliseconds = 5;

/// Sleeps between looks, so that a target that never answers costs no processor time while it is waited for.
TqString writeAndAwaitAnswer(const Message& inRequest, const TqString& inText, InterAppStream& inStream)
{
    discardWaitingMessages(inStream);
    const double limit = static_cast<double>(inRequest.timeout) * os::kMillisecondsPerSecond;
    bool isWritten = false;
    for (const Timer timer; timer.elapsed() < limit; os::sleepMs(kLookIntervalMilliseconds)) {
        // Another writer that holds the target's mailbox delays us by no more than the time that is left.
        const std::chrono::milliseconds left(static_cast<std::int64_t>(limit - timer.elapsed()));
        isWritten =
            isWritten || inStream.send(inRequest.target, inText, std::min(left, os::Mailslot::kLongestTurn));
        if (const auto answer = isWritten ? readAnswer(inRequest, inStream) : std::nullopt)
            return *answer;
    }
    return isWritten ? Answer::kTimeout : Answer::kUndefined;
}

TqString requestFrom(InterAppStream& inStream, Message& ioPing)
{
    ioPing.sender = inStream.getName();
    return request(ioPing, inStream);
}

/// Through the process stream or, while that awaits another answer, through a mailbox made for this one.
TqString requestWithoutMixUp(InterAppStream& inProcessStream, Message& ioPing)
{
    if (!gProcessStreamAwaitsAnswer.exchange(true)) {
        TqString answer = requestFrom(inProcessStream, ioPing);
        gProcessStreamAwaitsAnswer = answer == Answer::kTimeout || answer == Answer::kNotAwaited;
        return answer;
    }
    InterAppStream ownStream(
        Specifier::ofMailbox(inProcessStream.getName()).withPort(concat(Port::kPing, os::randomNumber())));
    return ownStream.isOpen() ? requestFrom(ownStream, ioPing) : TqString(Answer::kNoStream);
}

TqString echoTo(const Specifier& inTarget, const Echo& inEcho, InterAppStream& inProcessStream)
{
    Message ping;
    ping.target = inTarget.getThreadMailbox();
    if (ping.target.empty())
        return Answer::kInvalidSpecifier;
    ping.type = MessageType::kPing;
    ping.serialNumber = inEcho.serial;
    ping.timeout = inEcho.timeoutSeconds;
    ping.body = inEcho.body;
    ping.setHeader(inEcho.isRequest ? HeaderName::kEchoRequest : HeaderName::kEchoResponse,
                   inEcho.query.empty() ? Query::kEcho : inEcho.query.view());
    const bool getsAnswer = inEcho.isRequest || ping.timeout > 0;
    return getsAnswer ? requestWithoutMixUp(inProcessStream, ping) : requestFrom(inProcessStream, ping);
}

std::vector<Specifier> targetsOfEcho(const TqString& inTarget)
{
    if (inTarget != kAllRunningApps)
        return {Specifier(inTarget)};
    const auto connector = OwnProcess::getConnector();
    return connector ? connector->getTargets() : std::vector<Specifier>();
}

bool comesFromTarget(const TqString& inAnswer)
{
    return inAnswer != Answer::kUndefined && inAnswer != Answer::kNotInstalled &&
           inAnswer != Answer::kNotRunning && inAnswer != Answer::kCannotStream &&
           inAnswer != Answer::kInvalidSpecifier;
}

} // namespace

TqString request(const Message& inMessage, InterAppStream& inStream)
{
    if (inMessage.sender == inMessage.target)
        return Answer::kUndefined;
    TqString text;
    if (!inMessage.toStreamText(text))
        return Answer::kCannotStream;
    if (const auto answer = OwnProcess::answerOnPumpThread(inMessage)) {
        const bool isMissing = answer->empty() && inMessage.timeout > 0;
        return isMissing ? Answer::kTimeout : answer->empty() ? Answer::kNotAwaited : answer->view();
    }
    if (inStream.isSlotFree(inMessage.target)) {
        const Specifier target(Specifier::ofMailbox(inMessage.target).withPort({}),
                               Resolution::kPreferRunning);
        return target.isValid() ? Answer::kNotRunning : Answer::kNotInstalled;
    }
    if (inMessage.timeout > 0)
        return writeAndAwaitAnswer(inMessage, text, inStream);
    return inStream.send(inMessage.target, text) ? Answer::kNotAwaited : Answer::kUndefined;
}

TqString echo(const TqString& inTarget, const Echo& inEcho, int* outAnsweringTargets)
{
    TqString answer;
    int answeringTargets = 0;
    if (const auto stream = getProcessStream()) {
        for (const Specifier& target : targetsOfEcho(inTarget)) {
            answer = echoTo(target, inEcho, *stream);
            answeringTargets += comesFromTarget(answer) ? 1 : 0;
        }
    }
    if (outAnsweringTargets)
        *outAnsweringTargets = answeringTargets;
    return answer;
}

TqString queryTarget(const TqString& inTarget, const TqString& inQuery, int inTimeoutSeconds,
                     const TqString& inBody)
{
    return queryViaProcessStream(Specifier(inTarget, Resolution::kPreferRunning), inQuery, inTimeoutSeconds,
                                 inBody);
}

} // namespace RelaywireUtils

TqString queryViaProcessStream(const TqString& inTarget, const TqString& inQuery, int inTimeoutSeconds,
                               const TqString& inBody)
{
    if (!getProcessStream())
        return Answer::kNoStream;
    return RelaywireUtils::echo(
        inTarget,
        {.query = inQuery, .serial = os::randomNumber(), .timeoutSeconds = inTimeoutSeconds, .body = inBody});
}

} // namespace TqObjects
