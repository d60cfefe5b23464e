/*
 * Turns the text of one message into its fields, custom headers and digest status. Message::parse
 * resets a used message and then runs a Parser in a fixed order: readHeaders finds the content
 * length that readBody needs, and readBody fixes the end of the text that checkDigest hashes. The
 * Parser works on views of the incoming text and writes straight into the message, whose lock
 * parse holds throughout. At the end an answer line, if there is one, is turned into the message's
 * serial number and type.
 */
#include "protocol/Message.h"

#include "os/UserIds.h"
#include "protocol/MessageGlobals.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <utility>

namespace TqObjects {
namespace {

constexpr std::pair<std::string_view, TqString MessageFields::*> kTextLines[] = {
    {HeaderName::kVersion, &MessageFields::version},
    {HeaderName::kSender, &MessageFields::sender},
    {HeaderName::kTarget, &MessageFields::target},
    {HeaderName::kType, &MessageFields::type},
    {HeaderName::kResponseRequest, &MessageFields::responseRequest},
};

constexpr std::pair<std::string_view, std::int64_t MessageFields::*> kTimeLines[] = {
    {HeaderName::kTimeout, &MessageFields::timeout},
    {HeaderName::kTimestamp, &MessageFields::timestamp},
};

constexpr std::pair<std::string_view, std::uint32_t MessageFields::*> kNumberLines[] = {
    {HeaderName::kContentLength, &MessageFields::contentLength},
    {HeaderName::kSerialNumber, &MessageFields::serialNumber},
    {HeaderName::kReceived, &MessageFields::receivedOf},
    {HeaderName::kResult, &MessageFields::resultOf},
    {HeaderName::kError, &MessageFields::errorOf},
};

void skipAny(std::string_view& ioText, std::string_view inCharacters)
{
    // When nothing else is left, find_first_not_of gives npos, and the minimum makes that the
    // whole text.
    ioText.remove_prefix(std::min(ioText.find_first_not_of(inCharacters), ioText.size()));
}

/// As peers read numbers, with a 32-bit strtoul: 0 for none, the largest for one that does not fit.
std::uint32_t readNumber(std::string_view inText)
{
    skipAny(inText, " \t");
    const bool isNegative = inText.starts_with('-');
    if (isNegative || inText.starts_with('+'))
        inText.remove_prefix(1);
    std::uint32_t number = 0;
    if (std::from_chars(inText.begin(), inText.end(), number).ec == std::errc::result_out_of_range)
        return std::numeric_limits<std::uint32_t>::max();
    // Negative numbers wrap round: "-1" becomes 4294967295, which in an answer field equals
    // kNoSerial and so means absent. Text behind the digits is ignored, and "12ab" gives 12.
    return isNegative ? 0 - number : number;
}

/// Reads one message's text into a message.
class Parser
{
public:
    Parser(MessageFields& ioMessage, std::forward_list<Header>& ioHeaders, std::string_view inText)
        : mMessage(ioMessage), mHeaders(ioHeaders), mRest(inText), mDigested(inText)
    {
        // Headers already in the message are indexed too, so that a line of the same name replaces
        // the value and adds no second entry. The pointers stay good because list nodes do not
        // move.
        for (Header& header : mHeaders)
            mHeadersByName[header.name] = &header;
    }

    void readHeaders()
    {
        while (!mRest.empty() && !mRest.starts_with('\n')) {
            std::string_view value = takeUpTo(mRest, '\n');
            // It says nothing, and its name must not run into the next line.
            if (value.find(':') == std::string_view::npos)
                continue;
            // Cuts at the first colon, so "a:b:c" is the name "a" with the value "b:c". Blanks in
            // the value are kept; readNumber is what skips them for numbers.
            const std::string_view name = takeUpTo(value, ':');
            if (!readField(name, value) && !readDigest(name, value))
                readCustomHeader(name, value);
        }
        // Takes the empty line that ends the headers, so that the body starts right behind it.
        takeUpTo(mRest, '\n');
    }

    /// A text that ends early gives as much of the body as there is.
    void readBody()
    {
        mMessage.body = mRest.substr(0, mMessage.contentLength);
        // Goes by the length of the body, not by contentLength, which may be larger than what is
        // there.
        mRest.remove_prefix(mMessage.body.length());
        // Both views end where the text ends, so this drops exactly what follows the body. It
        // comes before the line feeds are skipped, as these do not belong to the digested text.
        mDigested.remove_suffix(mRest.size());
        skipAny(mRest, "\n");
    }

    /// Peers send no digest when theirs are off, and an empty one when hashing failed; both are accepted.
    std::string_view checkDigest() const
    {
        // With authentication off nothing is hashed, even if a digest was sent.
        if (!RelaywireData::MessageGlobals::getAuthentication())
            return DigestStatus::kNotChecked;
        return mDigest.empty() || os::userDigest(mDigested) == mDigest ? DigestStatus::kAccepted
                                                                       : DigestStatus::kRejected;
    }

    std::size_t getUnreadLength() const { return mRest.size(); }

private:
    // Gives the value to the field that the table names. When a line is repeated, the last one
    // counts.
    template <class Table, class Value>
    bool setField(const Table& inTable, std::string_view inName, Value inValue)
    {
        for (const auto& [name, field] : inTable) {
            if (name == inName) {
                mMessage.*field = inValue;
                return true;
            }
        }
        return false;
    }

    bool readField(std::string_view inName, std::string_view inValue)
    {
        // An old version turns unescaping off for the lines that follow, and no later version line
        // turns it on again. Without a version line it stays on.
        if (inName == HeaderName::kVersion)
            mUnescapes &= escapesReservedHeaders(inValue);
        return setField(kTextLines, inName, inValue) || setField(kTimeLines, inName, readNumber(inValue)) ||
               setField(kNumberLines, inName, readNumber(inValue));
    }

    bool readDigest(std::string_view inName, std::string_view inValue)
    {
        // A digest cannot cover its own line, so the digested text starts behind it. After an
        // unchecked digest a plain one is still consumed, so that it does not become a custom
        // header, but its value is not used.
        if (inName == HeaderName::kUncheckedDigest) {
            mHasUncheckedDigest = true;
            mDigested = mRest;
        } else if (inName == HeaderName::kDigest && !mHasUncheckedDigest) {
            mDigest = inValue;
            mDigested = mRest;
        }
        return inName == HeaderName::kUncheckedDigest || inName == HeaderName::kDigest;
    }

    void readCustomHeader(std::string_view inName, std::string_view inValue)
    {
        // readField has already compared the name with its escape, so an escaped reserved name
        // gets here and is stored as a custom header instead of overwriting the field.
        if (mUnescapes && inName.starts_with(HeaderName::kEscape))
            inName.remove_prefix(HeaderName::kEscape.size());
        if (inName.empty())
            return;
        // A new name yields a null pointer, which is filled at once. New headers go to the front,
        // so the list runs against the order of the text.
        Header*& header = mHeadersByName[inName];
        if (!header)
            header = &mHeaders.emplace_front(Header{inName});
        header->value = inValue;
    }

    MessageFields& mMessage;
    std::forward_list<Header>& mHeaders;
    /// The sender chooses how many there are, so the list is not searched for each.
    std::map<std::string_view, Header*> mHeadersByName;
    std::string_view mRest;
    std::string_view mDigested;
    std::string_view mDigest;
    bool mHasUncheckedDigest = false;
    bool mUnescapes = true;
};

/// Moves what an answer line says into the serial number and the type.
void mapAnswer(Message& ioMessage, const AnswerField& inField)
{
    if (ioMessage.*inField.serial == kNoSerial)
        return;
    // An answer that came with serial number 3 and names message 7 gets serial number 7, and its
    // field is absent again. With several answer lines, the last in kAnswerFields sets the number.
    ioMessage.serialNumber = std::exchange(ioMessage.*inField.serial, kNoSerial);
    // A custom type is kept behind the answer's name; a standard one is replaced by it.
    ioMessage.type = ioMessage.isCustomType() ? concat(inField.name, ioMessage.type) : TqString(inField.name);
}

} // namespace

std::size_t Message::parse(std::string_view inText)
{
    const ObjectLock lock(*this);
    // A target shows that the message was used before. Its timestamp is kept and its type emptied,
    // whereas a fresh message keeps its preset fields, so without a type line it remains a script.
    if (!target.empty()) {
        static_cast<MessageFields&>(*this) = {.type = {}, .timestamp = timestamp};
        // Must come before the Parser is built, which keeps pointers to the headers.
        mHeaders.clear();
    }
    // What a text without a version line is taken for.
    version = ProtocolVersion::kFirst;

    Parser parser(*this, mHeaders, inText);
    parser.readHeaders();
    parser.readBody();
    digestStatus = parser.checkDigest();

    // getDeadline gives no deadline for timestamp 0, so the limit would have no effect; it runs
    // from now instead.
    if (timeout > 0 && timestamp == 0)
        timestamp = os::nowSeconds();
    // In lower case, unlike MessageType::kDebug.
    if (type != "debug") {
        for (const AnswerField& field : kAnswerFields)
            mapAnswer(*this, field);
    }
    return inText.size() - parser.getUnreadLength();
}

} // namespace TqObjects
