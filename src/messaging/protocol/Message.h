#pragma once

#include "core/TqLock.h"
#include "core/TqString.h"
#include "os/Clock.h"
#include "protocol/Vocabulary.h"

#include <cstdint>
#include <forward_list>
#include <optional>

namespace TqObjects {

using Serial = std::uint32_t;

/// In an answer field: absent. As a handler's serial number: any message.
inline constexpr Serial kNoSerial = 0xFFFFFFFF;

/// What a handler is told about the message that it gets.
enum class MessageKind
{
    kOther = 0,
    kRequest = 1,
    kReceived = 2,
    kResult = 3,
    kError = 4,
    kTimeout = 5,
    kLog = 6,
    kIdle = 7,
};

struct Header
{
    TqString name;
    TqString value;
};

/// The fields of a message, which whoever holds it reads and writes freely.
struct MessageFields
{
    TqString target;
    TqString sender;
    std::int64_t timeout = 0; ///< seconds behind the timestamp; 0 for none
    TqString type = MessageType::kScript;
    TqString responseRequest; ///< holds the answer types that the sender wants
    std::int64_t timestamp = os::nowSeconds();
    std::uint32_t contentLength = 0; ///< as the parser read it
    Serial serialNumber = 0;
    Serial receivedOf = kNoSerial;
    Serial resultOf = kNoSerial;
    Serial errorOf = kNoSerial;
    TqString body;
    TqString version = ProtocolVersion::kCurrent;
    TqString digestStatus = DigestStatus::kAccepted;
};

/// What processes exchange; docs/messaging.md describes its text. One thread holds a message at a time, and
/// its lock guards the custom headers.
class Message : public TqLockable, public MessageFields
{
public:
    Message() = default;

    /// The copy lists the custom headers in reverse order, which shows on the wire.
    Message(const Message& inOther);
    Message& operator=(const Message&) = delete;

    /// A new header goes to the front. An empty name is ignored.
    void setHeader(const TqString& inName, const TqString& inValue);
    void setHeader(const TqString& inName, std::int64_t inValue);
    void removeHeader(const TqString& inName);

    /// Empty when absent.
    TqString getHeader(const TqString& inName) const;
    static bool isReservedHeader(const TqString& inName);

    bool isCustomType() const;
    TqString getVersion() const { return version; }
    MessageKind kind() const;
    bool wantsAnswer(std::string_view inAnswerType) const { return responseRequest.contains(inAnswerType); }

    /// A script message that says nothing; other processes send these to see whether a mailbox is there.
    bool isEmptyScript() const;

    /// The second from which the message is timed out, if it ever is.
    std::optional<std::int64_t> getDeadline() const;
    bool isTimedOut() const;

    /// Its digest did not match or was not checked.
    bool isRejected() const;

    /// It is rejected, and authentication is on: nothing may be done on its behalf.
    bool failsAuthentication() const;

    /// False without a target or a sender, and for a line feed in a header or a colon in a header's name,
    /// which the receiver would read as further headers. A custom header named as a digest line is escaped
    /// like a reserved one, and is refused by the versions that escape nothing.
    bool serialize(TqString& outText) const;

    /// Drops the custom headers for which serialize would refuse the whole message.
    void removeUnwritableHeaders();

    /// Appends the digest line, while digests are on, and the text form; nothing on failure.
    bool toStreamText(TqString& ioText) const;

    /// Reads the first message of inText and answers the position of the next, which is 0 only for an empty
    /// text. An incoming answer gets the serial number of the message that it answers.
    std::size_t parse(std::string_view inText);

    /// A text for people to read.
    void dump(const TqString& inLabel, TqString& outText, bool inWithBody) const;
    void appendDiagnostics(TqString& ioReport, const TqString& inParentPath) const;

    /// Only the line of the message's own node.
    void appendNode(TqString& ioReport, const TqString& inParentPath, const TqString& inValue) const;

private:
    void appendHeaderDiagnostics(TqString& ioReport, const TqString& inNode) const;

    std::forward_list<Header> mHeaders;
};

/// One of the three kinds of answer that a message can name in a line of its own.
struct AnswerField
{
    std::string_view name; ///< of the line, and also the type of such an answer
    Serial MessageFields::*serial;
    MessageKind kind;
};

inline constexpr AnswerField kAnswerFields[] = {
    {HeaderName::kReceived, &MessageFields::receivedOf, MessageKind::kReceived},
    {HeaderName::kResult, &MessageFields::resultOf, MessageKind::kResult},
    {HeaderName::kError, &MessageFields::errorOf, MessageKind::kError},
};

/// Whether messages of a protocol version put HeaderName::kEscape before reserved names.
bool escapesReservedHeaders(std::string_view inVersion);

} // namespace TqObjects
