#include "targets/OwnProcess.h"

#include "runtime/Relaywire.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireSetupThread.h"
#include "runtime/RelaywireThread.h"

namespace TqObjects::OwnProcess {

std::shared_ptr<RelaywireConnector> getConnector()
{
    // The set-up resolves the specifier for which it then makes the context.
    const bool isJoined = RelaywireSetupThread::isCallerSettingUp() || Relaywire::getGlobalContext();
    return isJoined ? RelaywireContext::getConnector() : nullptr;
}

TqString getSpecifier()
{
    return Relaywire::getOwnSpecifier();
}

std::optional<Introduction> introduce()
{
    const auto context = RelaywireSetupThread::isSetupRunning() ? nullptr : Relaywire::getGlobalContext();
    if (!context)
        return std::nullopt;
    return Introduction{context->getSpecifier(), context->nextSerial()};
}

std::optional<TqString> getStatusIfOwn(const Specifier& inTarget)
{
    const auto thread = getPumpThread();
    if (!thread || inTarget.empty() || thread->getMailboxName() != inTarget.getThreadMailbox())
        return std::nullopt;
    return thread->getPingValue(Query::kStatus);
}

std::optional<TqString> answerOnPumpThread(const Message& inRequest)
{
    const auto thread = getPumpThread();
    if (!thread || !thread->isCurrent() || inRequest.target != thread->getMailboxName())
        return std::nullopt;
    Message ping(inRequest);
    const TqString answer = thread->answer(ping);
    return answer == Answer::kSeeBody ? ping.body : answer;
}

TqString getContextDiagnostics(const TqString& inPath)
{
    TqString report;
    if (const auto context = Relaywire::getGlobalContext())
        context->appendDiagnostics(report, inPath);
    return report;
}

TqString getThreadDiagnostics(const TqString& inPath)
{
    TqString report;
    if (const auto thread = getPumpThread())
        thread->appendDiagnostics(report, inPath);
    return report;
}

} // namespace TqObjects::OwnProcess
