/*
 * Answers questions about a message: its custom headers, its kind, its deadline and whether its
 * digest bars it from being acted on. The header methods lock the object because they share one
 * list; the others read plain fields without a lock and count on one thread holding the message.
 * Many answers build on what parse left in the fields, and failsAuthentication also asks the
 * process-wide switch.
 */
#include "protocol/Message.h"

#include "protocol/MessageGlobals.h"

#include <algorithm>
#include <limits>

namespace TqObjects {
namespace {

constexpr std::string_view kStandardTypes[] = {
    MessageType::kScript, MessageType::kDebug,  MessageType::kReceive,   MessageType::kReceived,
    MessageType::kResult, MessageType::kError,  MessageType::kIdle,      MessageType::kTimeout,
    MessageType::kLog,    MessageType::kIgnore, MessageType::kProcessed, MessageType::kLaunched,
};

constexpr std::string_view kReservedHeaders[] = {
    HeaderName::kSender,    HeaderName::kSenderId,      HeaderName::kTarget,
    HeaderName::kTimeout,   HeaderName::kType,          HeaderName::kResponseRequest,
    HeaderName::kTimestamp, HeaderName::kContentLength, HeaderName::kSerialNumber,
    HeaderName::kReceived,  HeaderName::kResult,        HeaderName::kError,
    HeaderName::kErrorCode, HeaderName::kVersion,
};

constexpr std::pair<std::string_view, MessageKind> kKindsByType[] = {
    {MessageType::kReceived, MessageKind::kReceived}, {MessageType::kResult, MessageKind::kResult},
    {MessageType::kError, MessageKind::kError},       {MessageType::kTimeout, MessageKind::kTimeout},
    {MessageType::kLog, MessageKind::kLog},           {MessageType::kIdle, MessageKind::kIdle},
};

template <class Headers>
auto findHeader(Headers& inHeaders, const TqString& inName)
{
    return std::ranges::find(inHeaders, inName, &Header::name);
}

} // namespace

// The fields are copied before the lock is taken, as it guards the headers alone. The copy has a
// lock of its own.
Message::Message(const Message& inOther) : TqLockable(), MessageFields(inOther)
{
    const ObjectLock lock(inOther);
    for (const Header& header : inOther.mHeaders)
        mHeaders.push_front(header);
    // A message that parse has reused can have an empty type; its copy becomes a script.
    if (type.empty())
        type = MessageType::kScript;
}

void Message::setHeader(const TqString& inName, const TqString& inValue)
{
    if (inName.empty())
        return;
    const ObjectLock lock(*this);
    // Search and change happen under one lock, so two threads cannot both add the same name. A
    // header that exists keeps its place in the list.
    if (const auto header = findHeader(mHeaders, inName); header != mHeaders.end())
        header->value = inValue;
    else
        mHeaders.push_front({inName, inValue});
}

void Message::setHeader(const TqString& inName, std::int64_t inValue)
{
    setHeader(inName, concat(inValue));
}

void Message::removeHeader(const TqString& inName)
{
    const ObjectLock lock(*this);
    mHeaders.remove_if([&](const Header& inHeader) { return inHeader.name == inName; });
}

TqString Message::getHeader(const TqString& inName) const
{
    const ObjectLock lock(*this);
    const auto header = findHeader(mHeaders, inName);
    // A header with an empty value looks the same to the caller as an absent one.
    return header == mHeaders.end() ? TqString() : header->value;
}

bool Message::isReservedHeader(const TqString& inName)
{
    return std::ranges::count(kReservedHeaders, inName.view()) != 0;
}

bool Message::isCustomType() const
{
    return std::ranges::count(kStandardTypes, type.view()) == 0;
}

MessageKind Message::kind() const
{
    // These two types can carry an answer in a field of its own, so the fields are looked at
    // first: a script with resultOf 7 is a result, not a request. If several are set, the first in
    // kAnswerFields decides.
    if (type == MessageType::kScript || type == MessageType::kDebug) {
        for (const AnswerField& field : kAnswerFields) {
            if (this->*field.serial != kNoSerial)
                return field.kind;
        }
        return MessageKind::kRequest;
    }
    for (const auto& [name, kindOfType] : kKindsByType) {
        if (type == name)
            return kindOfType;
    }
    // Custom types end here, and so do standard ones without a row in the table, such as
    // MessageType::kLaunched.
    return MessageKind::kOther;
}

bool Message::isEmptyScript() const
{
    return type == MessageType::kScript && body.empty() && kind() == MessageKind::kRequest;
}

std::optional<std::int64_t> Message::getDeadline() const
{
    // A time-out detector without a time limit is due at once.
    if (timeout == 0 && type == MessageType::kIgnore)
        return 0;
    // Without a start or a limit there is no deadline, and the message does not time out.
    if (timeout <= 0 || timestamp <= 0)
        return std::nullopt;
    // Timestamp 1000 and timeout 30 give 1030. The timeout is capped at the room left above the
    // timestamp, so the sum cannot overflow; the timestamp is positive here, so the subtraction
    // cannot either.
    return timestamp + std::min(timeout, std::numeric_limits<std::int64_t>::max() - timestamp);
}

bool Message::isTimedOut() const
{
    const auto deadline = getDeadline();
    return deadline && os::nowSeconds() >= *deadline;
}

bool Message::isRejected() const
{
    return digestStatus == DigestStatus::kRejected || digestStatus == DigestStatus::kNotChecked;
}

bool Message::failsAuthentication() const
{
    // Unchecked counts as rejected. A message parsed while authentication was off therefore fails
    // as soon as it is switched on.
    return isRejected() && RelaywireData::MessageGlobals::getAuthentication();
}

bool escapesReservedHeaders(std::string_view inVersion)
{
    // An unknown version counts as a newer one that escapes; an empty one does not.
    return !inVersion.empty() && inVersion != ProtocolVersion::kFirst &&
           inVersion != ProtocolVersion::kSecond;
}

} // namespace TqObjects
