// An endpoint's life, its handlers and its diagnostics.

#include "runtime/Relaywire.h"

#include "protocol/Diagnostics.h"
#include "runtime/PrivateData.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireSetupThread.h"

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

void appendQueue(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                 const RelaywireData::MessageQueue& inQueue)
{
    const int count = inQueue.appendDiagnostics(ioReport, inPath);
    appendBranch(ioReport, inPath, inLabel, concat(count));
}

void appendHandlers(TqString& ioReport, const TqString& inPath, const TqVector<MsgHandler>& inHandlers)
{
    appendBranch(ioReport, inPath, "Handler", concat(inHandlers.count()));
    for (const auto& handler : inHandlers) {
        appendLeaf(ioReport, concat(inPath, '/', handler->type()), handler->type(),
                   handler->serial() == kNoSerial ? "for all messages"
                                                  : concat("for only msg #", handler->serial()));
    }
}

TqString describeRole(const Relaywire& inEndpoint)
{
    const auto context = inEndpoint.getContext();
    if (!context || context->getMainEndpoint().get() != &inEndpoint)
        return {};
    return context->isImplicit() ? "(main, init() hasn't been called)" : "(main)";
}

void startLibraryImplicitly(const TqString& inSpecifier)
{
    if (!Relaywire::init(inSpecifier, SetupMode::kSynchronous))
        return;
    if (const auto context = Relaywire::getGlobalContext())
        context->markImplicit();
}

} // namespace

Relaywire::Relaywire() : mData(std::make_unique<RelaywireData::PrivateData>()) {}

std::shared_ptr<Relaywire> Relaywire::create(const TqString& inSpecifier,
                                             std::shared_ptr<MsgHandler> inHandler, EndpointRole inRole,
                                             const Context& inContext)
{
    RelaywireSetupThread::waitForSetup();
    if (inRole == EndpointRole::kMain && !orGlobal(inContext))
        startLibraryImplicitly(inSpecifier);

    const std::shared_ptr<Relaywire> endpoint(new Relaywire);
    endpoint->mData->openMailbox(Specifier(inSpecifier, Resolution::kPreferRunning).normalized());
    endpoint->registerExtraInstance();

    // The handler first: from the moment the context knows the endpoint, another thread may pump it.
    endpoint->addHandler(inHandler);
    endpoint->setContext(orGlobal(inContext));
    if (inRole == EndpointRole::kMain)
        setMainEndpoint(endpoint, inContext);
    if (inHandler)
        inHandler->attached(*endpoint);
    return endpoint;
}

Relaywire::~Relaywire()
{
    close();
}

void Relaywire::close()
{
    if (mHasRegisteredInstance.exchange(false))
        Specifier(getSpecifier()).unregisterTarget();
    setContext(nullptr);
    mData->openMailbox({});
    mData->removeHandlers(std::nullopt);
    mData->getIncoming().purgeAll();
    mData->getOutgoing().purgeAll();
}

void Relaywire::registerExtraInstance()
{
    const Specifier name(getSpecifier());
    if (!name.getInstance().empty() && !name.isValid())
        mHasRegisteredInstance = name.registerTarget(name.withInstance({}).getPath());
}

TqString Relaywire::getSpecifier() const
{
    return mData->getMailboxName();
}

void Relaywire::setSpecifier(const TqString& inSpecifier)
{
    if (const Specifier specifier(inSpecifier); specifier != getSpecifier())
        mData->openMailbox(specifier);
}

Relaywire::Context Relaywire::getContext() const
{
    return orGlobal(mData->getContext());
}

void Relaywire::setContext(const Context& inContext)
{
    if (inContext && inContext->hasEndpoint(*this))
        return;
    leaveContext();

    // Not naming the process-wide context lets the endpoint follow it when it is replaced.
    mData->setContext(inContext == RelaywireContext::getInstalled() ? nullptr : inContext);
    if (inContext)
        inContext->addEndpoint(shared_from_this());
}

void Relaywire::leaveContext()
{
    const Context context = getContext();
    if (context && context->removeEndpoint(*this) && context->isImplicit() &&
        context->getEndpointCount() == 0)
        context->close();
}

std::shared_ptr<MsgHandler> Relaywire::addHandler(std::shared_ptr<MsgHandler> inHandler)
{
    return mData->addHandler(std::move(inHandler));
}

std::shared_ptr<MsgHandler> Relaywire::removeHandler(const TqString& inType, Serial inSerial)
{
    return mData->removeHandler(inType, inSerial);
}

std::shared_ptr<MsgHandler> Relaywire::findHandler(const TqString& inType, Serial inSerial) const
{
    return mData->findHandler(inType, inSerial);
}

bool Relaywire::removeHandlersForSerial(Serial inSerial)
{
    if (inSerial == kNoSerial)
        return false;
    const bool hadHandler = mData->removeHandlers(inSerial);
    mData->getIncoming().cancelTimeoutDetector(inSerial);
    return hadHandler;
}

bool Relaywire::hasIncoming() const
{
    const ObjectLock lock(*this);
    return !mData->getIncoming().isEmpty() || mData->hasMail();
}

bool Relaywire::hasOutgoing() const
{
    return !mData->getOutgoing().isEmpty();
}

bool Relaywire::hasPendingWork() const
{
    if (hasIncoming() || hasOutgoing())
        return true;
    setPingValue(Query::kStatus, Status::kIdle);
    return false;
}

void Relaywire::appendDiagnostics(TqString& ioReport, const TqString& inPath) const
{
    const TqString node = concat(inPath, '/', getSpecifier());
    appendBranch(ioReport, node, getSpecifier(), describeRole(*this));
    appendQueue(ioReport, concat(node, "/in"), "Incoming", mData->getIncoming());
    appendQueue(ioReport, concat(node, "/out"), "Outgoing", mData->getOutgoing());
    appendHandlers(ioReport, concat(node, "/handler"), mData->getHandlers());
}

} // namespace TqObjects
