#pragma once

#include "runtime/MsgHandler.h"

#include <memory>

/// The handlers of the pump thread's status table.
namespace TqObjects {

class RelaywireContext;
class RelaywireThread;

/// Answers with its type and passes the ping on to the main endpoint, as a message of that type, so that the
/// application sees it at its next pump.
class ThreadMsgHandler : public MsgHandler
{
public:
    explicit ThreadMsgHandler(const std::shared_ptr<RelaywireContext>& inContext) : mContext(inContext) {}
    int handle(MessageKind, Message& ioMessage, TqString* outResult) override;

protected:
    /// Each is null once it is gone.
    std::shared_ptr<RelaywireContext> getContext() const { return mContext.lock(); }
    std::shared_ptr<Relaywire> getMainEndpoint() const;

private:
    std::weak_ptr<RelaywireContext> mContext;
};

/// Gets every message of the thread's mailbox, and answers the pings from the table.
class ThreadMainMsgHandler : public ThreadMsgHandler
{
public:
    ThreadMainMsgHandler(const std::shared_ptr<RelaywireContext>& inContext, RelaywireThread& ioThread)
        : ThreadMsgHandler(inContext), mThread(ioThread)
    {}
    int handle(MessageKind, Message& ioMessage, TqString* outResult) override;

private:
    std::shared_ptr<MsgHandler> findOtherHandler(const TqString& inName) const;
    TqString answerFromTable(const TqString& inQuery);
    void setForwarding(const TqString& inName, const TqString& inDebugTarget);

    RelaywireThread& mThread;
};

/// A launched target reports that it is up, and needs its launch parameters no longer.
class ThreadLaunchedMsgHandler : public ThreadMsgHandler
{
public:
    using ThreadMsgHandler::ThreadMsgHandler;
    int handle(MessageKind, Message& ioMessage, TqString* outResult) override;
    TqString type() const override { return Query::kLaunched; }
};

/// Answers with the process's diagnostics in the body.
class ThreadDiagnosticsMsgHandler : public ThreadMsgHandler
{
public:
    using ThreadMsgHandler::ThreadMsgHandler;
    int handle(MessageKind, Message& ioMessage, TqString* outResult) override;
    TqString type() const override { return Query::kDiagnostics; }

private:
    virtual TqString makeReport(const TqString& inRequest) const;
};

/// Answers with the sections that the request's body names.
class ThreadInfoMsgHandler : public ThreadDiagnosticsMsgHandler
{
public:
    using ThreadDiagnosticsMsgHandler::ThreadDiagnosticsMsgHandler;
    TqString type() const override { return Query::kInfo; }

private:
    TqString makeReport(const TqString& inRequest) const override;
};

/// Lives on the main endpoint, and sends the events that it is given to a debugger while that runs.
class ThreadForwardMsgHandler : public ThreadMsgHandler
{
public:
    ThreadForwardMsgHandler(const std::shared_ptr<RelaywireContext>& inContext, TqString inName,
                            TqString inDebugTarget)
        : ThreadMsgHandler(inContext), mName(std::move(inName)), mDebugTarget(std::move(inDebugTarget))
    {}
    int handle(MessageKind, Message& ioMessage, TqString*) override;
    TqString type() const override { return mName; }

private:
    const TqString mName;
    const TqString mDebugTarget;
};

} // namespace TqObjects
