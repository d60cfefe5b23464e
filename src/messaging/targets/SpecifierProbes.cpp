// What a specifier learns from the running target.

#include "targets/Specifier.h"

#include "os/Crypto.h"
#include "os/Process.h"
#include "targets/OwnProcess.h"
#include "targets/ProcessStream.h"
#include "targets/Queries.h"
#include "targets/RelaywireConnector.h"

namespace TqObjects {
namespace {

constexpr int kStatusSeconds = 2;
constexpr int kBusySeconds = 1;

bool isLaunchedProcessAlive(const Specifier& inTarget)
{
    const auto connector = OwnProcess::getConnector();
    return connector && os::isProcessAlive(connector->getProcessId(inTarget));
}

/// Nobody should get an answer to a probe, so it comes from a mailbox that does not exist.
TqString findUnusedSender(const InterAppStream& inStream, const TqString& inName, std::string_view inPort)
{
    constexpr int kMostRetries = 10;
    TqString sender = concat(inName, '#', inPort);
    for (int retry = 0; retry < kMostRetries && !inStream.isSlotFree(sender); ++retry)
        sender = concat(inName, '_', os::randomNumber(), '#', inPort);
    return sender;
}

} // namespace

bool Specifier::isRunning() const
{
    if (empty())
        return false;
    const auto asker =
        OwnProcess::introduce().value_or(OwnProcess::Introduction{concat("Unknown", os::nowMs())});
    if (*this == asker.name)
        return true;
    if (getPort().empty() && (isLaunchedProcessAlive(*this) ||
                              probe(asker.name, getThreadMailbox(), MessageType::kPing, asker.serial)))
        return true;
    return probe(asker.name, *this, MessageType::kScript, asker.serial);
}

bool Specifier::probe(const TqString& inSenderName, const TqString& inMailbox, std::string_view inType,
                      Serial inSerial)
{
    if (inSenderName == inMailbox)
        return true;
    const auto stream = getProcessStream();
    if (!stream || stream->isSlotFree(inMailbox))
        return false;

    Message message;
    message.target = inMailbox;
    message.sender = findUnusedSender(*stream, inSenderName, inType);
    message.type = inType;
    message.serialNumber = inSerial;
    return sendMessage(*stream, message);
}

TqString Specifier::getStatus() const
{
    // The pump thread asks this for its own diagnostics, and could not answer itself meanwhile.
    if (const auto status = OwnProcess::getStatusIfOwn(*this))
        return *status;
    return RelaywireUtils::queryTarget(*this, Query::kStatus, kStatusSeconds);
}

bool Specifier::isBusy() const
{
    return queryViaProcessStream(*this, Query::kStatus, kBusySeconds) == Status::kBusy;
}

} // namespace TqObjects
