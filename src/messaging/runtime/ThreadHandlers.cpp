#include "runtime/ThreadHandlers.h"

#include "protocol/Diagnostics.h"
#include "runtime/Relaywire.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireThread.h"
#include "runtime/RelaywireUtils.h"
#include "targets/RelaywireConnector.h"

#include <utility>

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

void answerWith(TqString* outResult, const TqString& inAnswer)
{
    if (outResult)
        *outResult = inAnswer;
}

/// The endpoints' queues under a root of their own, which decides whether log messages or the others show.
void appendQueues(TqString& ioReport, const RelaywireContext& inContext, const TqString& inRoot,
                  const TqString& inLabel)
{
    const TqString own = inContext.getSpecifier();
    appendBranch(ioReport, inRoot, inLabel);
    inContext.appendEndpointDiagnostics(ioReport, concat(inRoot, '/', own), own);
}

} // namespace

std::shared_ptr<Relaywire> ThreadMsgHandler::getMainEndpoint() const
{
    const auto context = getContext();
    return context ? context->getMainEndpoint() : nullptr;
}

int ThreadMsgHandler::handle(MessageKind, Message& ioMessage, TqString* outResult)
{
    answerWith(outResult, type());
    if (const auto endpoint = getMainEndpoint()) {
        Message message(ioMessage);
        message.target = message.sender = endpoint->getSpecifier();
        message.type = type();
        message.timeout = 0;
        message.serialNumber = std::exchange(message.receivedOf, 0);
        message.removeHeader(HeaderName::kEchoRequest);
        message.removeHeader(HeaderName::kEchoResponse);
        endpoint->send(message, Launching::kAllowed);
    }
    return 0;
}

int ThreadMainMsgHandler::handle(MessageKind, Message& ioMessage, TqString* outResult)
{
    if (ioMessage.type != MessageType::kPing)
        return 0;
    const TqString query = ioMessage.getHeader(HeaderName::kEchoRequest);
    if (query.empty()) {
        const auto handler = findOtherHandler(ioMessage.getHeader(HeaderName::kEchoResponse));
        return handler ? handler->handle(MessageKind::kResult, ioMessage, nullptr) : 0;
    }
    if (const auto handler = query.contains("=") ? nullptr : findOtherHandler(query))
        return handler->handle(MessageKind::kRequest, ioMessage, outResult);
    answerWith(outResult, answerFromTable(query));
    return 0;
}

/// The entry "MAIN" leads back here, so its handler does not count.
std::shared_ptr<MsgHandler> ThreadMainMsgHandler::findOtherHandler(const TqString& inName) const
{
    auto handler = inName == Query::kMain ? nullptr : mThread.getPingHandler(inName);
    return handler.get() == this ? nullptr : handler;
}

/// Another process may read every entry, but set only the forward names.
TqString ThreadMainMsgHandler::answerFromTable(const TqString& inQuery)
{
    if (!inQuery.contains("=")) {
        const TqString value = mThread.getPingValue(inQuery);
        return value.empty() ? Answer::kUndefined : value.view();
    }
    std::string_view value = inQuery;
    const TqString name = takeUpTo(value, '=');
    if (RelaywireThread::isNotForwardName(name))
        return {};
    setForwarding(name, value);
    return value;
}

void ThreadMainMsgHandler::setForwarding(const TqString& inName, const TqString& inDebugTarget)
{
    if (const auto endpoint = getMainEndpoint()) {
        if (inDebugTarget.empty())
            endpoint->removeHandler(inName);
        else
            endpoint->addHandler(
                std::make_shared<ThreadForwardMsgHandler>(getContext(), inName, inDebugTarget));
    }
    mThread.setPingValue(inName, inDebugTarget);
}

int ThreadLaunchedMsgHandler::handle(MessageKind, Message& ioMessage, TqString* outResult)
{
    if (const auto context = getContext())
        context->getThread()->setPingValue(launchEntryName(Specifier::ofMailbox(ioMessage.sender)), {});
    answerWith(outResult, type());
    return 0;
}

int ThreadDiagnosticsMsgHandler::handle(MessageKind, Message& ioMessage, TqString* outResult)
{
    if (outResult) {
        *outResult = Answer::kSeeBody;
        ioMessage.body = makeReport(ioMessage.body);
    }
    return 0;
}

TqString ThreadDiagnosticsMsgHandler::makeReport(const TqString&) const
{
    TqString report;
    Relaywire::diagnostics(report, /*inReadable=*/false);
    return report;
}

TqString ThreadInfoMsgHandler::makeReport(const TqString& inRequest) const
{
    const auto context = getContext();
    if (!context)
        return {};
    const auto wants = [&inRequest](std::string_view inSection) {
        const bool wantsAll = inRequest.empty() || inRequest == InfoSection::kAll;
        return wantsAll ? inSection != InfoSection::kLog : inRequest.contains(inSection);
    };
    const TqString root = concat('/', context->getSpecifier());
    TqString statusLine;
    appendBranch(statusLine, root, context->getSpecifier(),
                 context->getThread()->getPingValue(Query::kStatus));

    TqString report;
    if (wants(InfoSection::kContext))
        context->appendDiagnostics(report << statusLine, root);
    if (wants(InfoSection::kThread))
        context->getThread()->appendDiagnostics(report << statusLine, root);
    if (wants(InfoSection::kMessages))
        appendQueues(report, *context, "/messages", "Messages");
    if (wants(InfoSection::kLog))
        appendQueues(report, *context, "/log", "Log");
    if (const auto connector = RelaywireContext::getConnector(); connector && wants(InfoSection::kConnector))
        connector->appendDiagnostics(report, {});
    return report;
}

int ThreadForwardMsgHandler::handle(MessageKind, Message& ioMessage, TqString*)
{
    const auto endpoint = getMainEndpoint();
    if (endpoint && Relaywire::isRunning(mDebugTarget)) {
        ioMessage.target = mDebugTarget;
        ioMessage.sender = endpoint->getSpecifier();
        ioMessage.type = MessageType::kDebug;
        ioMessage.timeout = 0;
        ioMessage.setHeader("Command", mName);
        endpoint->send(ioMessage, Launching::kSuppressed);
    }
    return 0;
}

} // namespace TqObjects
