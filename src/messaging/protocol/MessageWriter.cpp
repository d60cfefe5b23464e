#include "protocol/Message.h"

#include "os/Environment.h"
#include "os/UserIds.h"
#include "protocol/MessageGlobals.h"

namespace TqObjects {
namespace {

/// The lines that the reader takes as digest lines wherever they stand.
bool isDigestLine(std::string_view inName)
{
    return inName == HeaderName::kDigest || inName == HeaderName::kUncheckedDigest;
}

/// Whether a header line reads back as one line of its own, and not as a digest line.
bool isSoundLine(std::string_view inName, std::string_view inValue)
{
    return inName.find_first_of(":\n") == std::string_view::npos &&
           inValue.find('\n') == std::string_view::npos && !isDigestLine(inName);
}

/// A custom header of a digest line's name would otherwise move or cancel the reader's digest check.
TqString writtenName(std::string_view inVersion, const TqString& inName)
{
    const bool isEscaped =
        escapesReservedHeaders(inVersion) && (Message::isReservedHeader(inName) || isDigestLine(inName));
    return isEscaped ? concat(HeaderName::kEscape, inName) : inName;
}

/// Collects header lines, and remembers whether one of them would not read back as one line of its own.
class HeaderLines
{
public:
    void add(std::string_view inName, std::string_view inValue)
    {
        mAreSound &= isSoundLine(inName, inValue);
        mText << inName << ':' << inValue << '\n';
    }

    void addIfSet(std::string_view inName, std::string_view inValue)
    {
        if (!inValue.empty())
            add(inName, inValue);
    }

    bool areSound() const { return mAreSound; }
    const TqString& getText() const { return mText; }

private:
    TqString mText;
    bool mAreSound = true;
};

void addAddressing(HeaderLines& ioLines, const MessageFields& inMessage)
{
    ioLines.add(HeaderName::kVersion, inMessage.version);
    ioLines.add(HeaderName::kTarget, inMessage.target);
    ioLines.add(HeaderName::kSender, inMessage.sender);
    ioLines.add(HeaderName::kSenderId, os::getLocalHostId());
    if (inMessage.timeout != 0)
        ioLines.add(HeaderName::kTimeout, concat(inMessage.timeout));
    ioLines.addIfSet(HeaderName::kType, inMessage.type);
    ioLines.addIfSet(HeaderName::kResponseRequest, inMessage.responseRequest);
}

void addNumbers(HeaderLines& ioLines, const MessageFields& inMessage)
{
    // The time of writing, not the message's own; peers expect the blank.
    ioLines.add(HeaderName::kTimestamp, concat(' ', os::nowSeconds()));
    ioLines.add(HeaderName::kSerialNumber, concat(inMessage.serialNumber));
    for (const AnswerField& field : kAnswerFields) {
        if (inMessage.*field.serial != kNoSerial)
            ioLines.add(field.name, concat(inMessage.*field.serial));
    }
    ioLines.add(HeaderName::kContentLength, concat(inMessage.body.length()));
}

} // namespace

bool Message::serialize(TqString& outText) const
{
    const ObjectLock lock(*this);
    HeaderLines lines;
    addAddressing(lines, *this);
    for (const Header& header : mHeaders)
        lines.add(writtenName(version, header.name), header.value);
    addNumbers(lines, *this);

    const bool isWritable = !target.empty() && !sender.empty() && lines.areSound();
    outText = isWritable ? concat(lines.getText(), '\n', body) : TqString();
    return isWritable;
}

void Message::removeUnwritableHeaders()
{
    const ObjectLock lock(*this);
    mHeaders.remove_if([this](const Header& inHeader) {
        return !isSoundLine(writtenName(version, inHeader.name), inHeader.value);
    });
}

bool Message::toStreamText(TqString& ioText) const
{
    TqString text;
    if (!serialize(text))
        return false;
    if (RelaywireData::MessageGlobals::getDigest())
        ioText << HeaderName::kDigest << ':' << os::userDigest(text) << '\n';
    ioText << text;
    return true;
}

} // namespace TqObjects
