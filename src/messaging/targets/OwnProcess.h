#pragma once

#include "protocol/Message.h"

#include <memory>
#include <optional>

namespace TqObjects {
class RelaywireConnector;
class Specifier;
} // namespace TqObjects

/// What this folder has to know about the process that it runs in. The runtime folder, which keeps the
/// context and the pump thread, defines these functions; so no include runs from here to there.
namespace TqObjects::OwnProcess {

/// The default connector, from the set-up on and for as long as the process has a context.
std::shared_ptr<RelaywireConnector> getConnector();

/// Empty without a context.
TqString getSpecifier();

/// The name and a new serial number for a message that belongs to no endpoint.
struct Introduction
{
    TqString name;
    Serial serial = 0;
};

/// Nothing without a context, and during a background set-up.
std::optional<Introduction> introduce();

/// The pump thread's answer to Query::kStatus, when inTarget is this process.
std::optional<TqString> getStatusIfOwn(const Specifier& inTarget);

/// When the pump thread sends a request to its own mailbox, which it cannot read while it waits: the answer
/// that it would give, or empty for none. Nothing for any other request.
std::optional<TqString> answerOnPumpThread(const Message& inRequest);

TqString getContextDiagnostics(const TqString& inPath);
TqString getThreadDiagnostics(const TqString& inPath);

} // namespace TqObjects::OwnProcess
