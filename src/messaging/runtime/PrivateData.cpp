#include "runtime/PrivateData.h"

#include "targets/ProcessStream.h"
#include "targets/Specifier.h"

namespace TqObjects::RelaywireData {

std::shared_ptr<RelaywireContext> PrivateData::getContext() const
{
    const ObjectLock lock(*this);
    return mContext.lock();
}

void PrivateData::setContext(const std::shared_ptr<RelaywireContext>& inContext)
{
    const ObjectLock lock(*this);
    mContext = inContext;
}

void PrivateData::openMailbox(const TqString& inSpecifier)
{
    {
        const ObjectLock lock(*this);
        mTransport.reset();
        mTransport = RelaywireUtils::createStream(inSpecifier);
    }
    if (const Specifier name = Specifier::ofMailbox(getMailboxName()); !name.empty()) {
        const TqString path = concat("/messages/", name.withPort({}), '/', name);
        mIncoming.setName(concat(path, "/in"));
        mOutgoing.setName(concat(path, "/out"));
    }
}

TqString PrivateData::getMailboxName() const
{
    const ObjectLock lock(*this);
    return mTransport ? mTransport->getName() : TqString();
}

bool PrivateData::write(const TqString& inTarget, const TqString& inText,
                        std::chrono::milliseconds inLongestWait)
{
    const ObjectLock lock(*this);
    return mTransport && mTransport->send(inTarget, inText, inLongestWait);
}

bool PrivateData::hasMail() const
{
    const ObjectLock lock(*this);
    return mTransport && mTransport->hasMessage();
}

bool PrivateData::receive()
{
    const ObjectLock lock(*this);
    return mTransport && mTransport->receive();
}

TqString PrivateData::takeReceivedText()
{
    const ObjectLock lock(*this);
    return mTransport ? mTransport->takeBuffer() : TqString();
}

std::shared_ptr<MsgHandler> PrivateData::findHandler(const TqString& inType, Serial inSerial) const
{
    const ObjectLock lock(*this);
    std::shared_ptr<MsgHandler> fallback;
    for (int index = mHandlers.count() - 1; index >= 0; --index) {
        const std::shared_ptr<MsgHandler>& handler = mHandlers[index];
        const Serial serial = handler->serial();
        if (serial == inSerial && (inType.empty() || handler->type() == inType))
            return handler;
        if (serial == kNoSerial && handler->type() == inType)
            fallback = handler;
    }
    return fallback;
}

std::shared_ptr<MsgHandler> PrivateData::addHandler(std::shared_ptr<MsgHandler> inHandler)
{
    if (!inHandler)
        return nullptr;
    const ObjectLock lock(*this);
    auto replaced = removeHandler(inHandler->type(), inHandler->serial());
    mHandlers.append(std::move(inHandler));
    return replaced;
}

std::shared_ptr<MsgHandler> PrivateData::removeHandler(const TqString& inType, Serial inSerial)
{
    const ObjectLock lock(*this);
    const auto handler = findHandler(inType, inSerial);
    return handler && handler->serial() == inSerial ? mHandlers.remove(handler.get()) : nullptr;
}

bool PrivateData::removeHandler(const MsgHandler& inHandler)
{
    // Declared before the lock, so that the handler's destructor runs behind it.
    std::shared_ptr<MsgHandler> removed;
    const ObjectLock lock(*this);
    removed = mHandlers.remove(&inHandler);
    return removed != nullptr;
}

bool PrivateData::removeHandlers(std::optional<Serial> inSerial)
{
    TqVector<MsgHandler> removed;
    const ObjectLock lock(*this);
    for (int index = mHandlers.count() - 1; index >= 0; --index) {
        if (!inSerial || mHandlers[index]->serial() == *inSerial)
            removed.append(mHandlers.removeAt(index));
    }
    return removed.count() != 0;
}

TqVector<MsgHandler> PrivateData::getHandlers() const
{
    const ObjectLock lock(*this);
    return mHandlers;
}

} // namespace TqObjects::RelaywireData
