#pragma once

#include "protocol/Message.h"

namespace TqObjects {

class Relaywire;

/// Serves the messages of one type, or one answer to one message.
class MsgHandler : public TqHeap
{
public:
    /// Called when an endpoint is created with this handler.
    virtual void attached(Relaywire&) {}

    /// Answers 0, or a code that goes to the sender as an error. The result text goes there too, and is null
    /// when nobody could want one. The handler may change the message, and may send.
    virtual int handle(MessageKind inKind, Message& ioMessage, TqString* outResult) = 0;

    /// These two are called under a lock, and must not call into the library.
    virtual TqString type() const { return MessageType::kScript; }
    virtual Serial serial() const { return kNoSerial; }
};

} // namespace TqObjects
