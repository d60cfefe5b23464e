#pragma once

#include "protocol/InterAppStream.h"
#include "protocol/Message.h"

#include <memory>

namespace TqObjects {

namespace RelaywireUtils {

/// An open stream for the specifier. When that is taken and names no instance, for the first free one of the
/// instances 1 to 8. Otherwise null.
std::unique_ptr<InterAppStream> createStream(const TqString& inSpecifier);

} // namespace RelaywireUtils

/// Writes a message to its target's mailbox.
bool sendMessage(InterAppStream& inStream, const Message& inMessage);

/// The stream for probes and queries, which need no endpoint. When none was opened, one is made for
/// "interappstream-1.0". Null when that fails too.
std::shared_ptr<InterAppStream> getProcessStream();

/// Replaces the process stream by one for the port "ping" of inSpecifier.
void openProcessStream(const TqString& inSpecifier);
void releaseProcessStream();

} // namespace TqObjects
