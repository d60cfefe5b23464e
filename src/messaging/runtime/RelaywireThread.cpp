// The pump thread's life and its cycle.

#include "runtime/RelaywireThread.h"

#include "runtime/Relaywire.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireSetupThread.h"
#include "runtime/ThreadHandlers.h"
#include "targets/ProcessStream.h"

namespace TqObjects {
namespace {

constexpr int kCycleMilliseconds = 100;
constexpr int kSetupPollMilliseconds = 10;

} // namespace

RelaywireThread::RelaywireThread(const std::shared_ptr<RelaywireContext>& inContext,
                                 const TqString& inSpecifier)
    : mRequestedMailbox(mailboxNameFor(inSpecifier)), mContext(inContext)
{
    setPingValue(Query::kEcho, HeaderName::kEchoResponse);
    setPingValue(Query::kStatus, Status::kIdle);
    setPingHandler(Query::kMain, std::make_shared<ThreadMainMsgHandler>(inContext, *this));
    setPingHandler(Query::kLaunched, std::make_shared<ThreadLaunchedMsgHandler>(inContext));
    setPingHandler(Query::kDiagnostics, std::make_shared<ThreadDiagnosticsMsgHandler>(inContext));
    setPingHandler(Query::kInfo, std::make_shared<ThreadInfoMsgHandler>(inContext));

    // Setting the status has started the clock, but the application has not pumped yet.
    mLastPumpTime = 0;
}

TqString RelaywireThread::mailboxNameFor(const TqString& inSpecifier)
{
    return Specifier::ofMailbox(inSpecifier).getThreadMailbox();
}

TqString RelaywireThread::getMailboxName() const
{
    const ObjectLock lock(*this);
    return mStream ? mStream->getName() : TqString();
}

void RelaywireThread::openMailbox(const TqString& inName)
{
    const ObjectLock lock(*this);
    if (inName == getMailboxName() || (mHasEnded && !inName.empty()))
        return;
    mStream.reset();
    mStream = RelaywireUtils::createStream(inName);
}

void RelaywireThread::start()
{
    if (getMailboxName().empty())
        openMailbox(mRequestedMailbox);
    Thread::start();
}

void RelaywireThread::run()
{
    if (getMailboxName().empty())
        return;
    while (RelaywireSetupThread::isSetupRunning()) {
        if (waitForStop(kSetupPollMilliseconds))
            return;
    }
    do
        pump();
    while (!waitForStop(kCycleMilliseconds));
}

void RelaywireThread::onEnd()
{
    const ObjectLock lock(*this);
    mHasEnded = true;
    openMailbox({});
}

bool RelaywireThread::requestStop()
{
    Thread::requestStop();
    return join();
}

void RelaywireThread::pump()
{
    const TqString mail = takeMail();
    for (std::string_view rest = mail; !rest.empty();) {
        Message ping;
        rest.remove_prefix(ping.parse(rest));
        ping.timestamp = os::nowSeconds();
        answerPing(ping);
    }
    pumpEndpoints();
    purgeExpiredPings();
    if (isIdle())
        runIdleHandler();
}

TqString RelaywireThread::takeMail()
{
    const ObjectLock lock(*this);
    return mStream && mStream->receive() ? mStream->takeBuffer() : TqString();
}

void RelaywireThread::answerPing(Message& ioPing)
{
    if (ioPing.failsAuthentication())
        return;
    if (const TqString text = answer(ioPing); !text.empty())
        reply(ioPing, text);
}

TqString RelaywireThread::answer(Message& ioPing)
{
    const auto handler = getPingHandler(Query::kMain);
    TqString text;
    return handler && handler->handle(MessageKind::kRequest, ioPing, &text) == 0 ? text : TqString();
}

bool RelaywireThread::reply(const Message& inRequest, const TqString& inAnswer)
{
    // An answer looks like a request, so two pump threads would answer each other for ever.
    if (Specifier::ofMailbox(inRequest.sender).getPort() == Port::kThread)
        return false;

    const bool fitsHeader = !inAnswer.contains("\n");
    Message answer;
    answer.target = inRequest.sender;
    answer.sender = getMailboxName();
    answer.type = MessageType::kPing;
    answer.body = fitsHeader ? inRequest.body : inAnswer;
    answer.setHeader(HeaderName::kEchoRequest, fitsHeader ? inAnswer.view() : Answer::kSeeBody);
    if (const auto context = getContext())
        answer.serialNumber = context->nextSerial();

    const ObjectLock lock(*this);
    return mStream && sendMessage(*mStream, answer);
}

void RelaywireThread::pumpEndpoints()
{
    const auto context = getContext();
    if (!context)
        return;
    for (const auto& endpoint : context->getEndpoints()) {
        endpoint->processIncoming(kNoSerial, Dispatching::kOnlyReceive);
        endpoint->pumpOutgoing();
    }
}

void RelaywireThread::runIdleHandler()
{
    if (const auto handler = getPingHandler(Query::kIdle)) {
        Message message;
        message.body = MessageType::kIdle;
        handler->handle(MessageKind::kIdle, message, nullptr);
    }
}

std::shared_ptr<RelaywireContext> RelaywireThread::getContext() const
{
    const ObjectLock lock(*this);
    return mContext.lock();
}

void RelaywireThread::setContext(const std::shared_ptr<RelaywireContext>& inContext)
{
    const bool isUsable = inContext && inContext->getMainEndpoint();
    if (isUsable)
        openMailbox(mailboxNameFor(inContext->getSpecifier()));
    const ObjectLock lock(*this);
    mContext = isUsable ? inContext : nullptr;
}

std::shared_ptr<RelaywireThread> getPumpThread()
{
    const auto context = Relaywire::getGlobalContext();
    return context ? context->getThread() : nullptr;
}

} // namespace TqObjects
