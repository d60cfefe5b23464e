/*
 * Describes a message for people, in two forms. dump replaces its output with a plain listing of
 * the fields, headers and, if wanted, the body. appendDiagnostics adds a subtree to a report
 * instead: first the message's own node, then its addressing, headers, numbers and body as
 * children, whose paths all start with what nodeOf returns. The list of custom headers is read
 * under the object's lock in both.
 */
#include "protocol/Message.h"

#include "os/Environment.h"
#include "protocol/Diagnostics.h"

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

constexpr std::string_view kUndefined = "undefined";

TqString nodeOf(const Message& inMessage, const TqString& inParentPath)
{
    // Serial number 5 under "/in" gives "/in/msg5". appendNode and appendDiagnostics both get the
    // path here, so that children and parent fit together.
    return concat(inParentPath, "/msg", inMessage.serialNumber);
}

// The value is worked out by the caller even when it is not used, so the expression passed must
// also hold for an unset field.
TqString valueIf(bool inIsSet, const TqString& inValue)
{
    return inIsSet ? inValue : TqString(kUndefined);
}

/// Without the closing semicolon: readers of these two lines take the value up to the end of the line.
void appendOpenLeaf(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                    std::string_view inValue)
{
    // Cut at the first line feed, since a further line would be read as a node of its own.
    // parseDiagnosticsLine accepts the line, as three semicolons are enough for it.
    ioReport << inPath << ";0;" << inLabel << ';' << takeUpTo(inValue, '\n') << '\n';
}

void appendAddressing(TqString& ioReport, const TqString& inNode, const Message& inMessage)
{
    appendLeaf(ioReport, concat(inNode, "/version"), HeaderName::kVersion, inMessage.version);
    appendLeaf(ioReport, concat(inNode, "/target"), HeaderName::kTarget, inMessage.target);
    appendLeaf(ioReport, concat(inNode, "/sender"), HeaderName::kSender, inMessage.sender);
    // The id of this host, looked up now and not taken from the message.
    appendLeaf(ioReport, concat(inNode, "/senderid"), HeaderName::kSenderId, os::getLocalHostId());
    // Shows the time of day at which the message times out, not the number of seconds. A timeout
    // without a usable timestamp has no deadline and shows second 0.
    appendLeaf(ioReport, concat(inNode, "/timeout"), HeaderName::kTimeout,
               valueIf(inMessage.timeout != 0, timeOfDay(inMessage.getDeadline().value_or(0))));
    appendLeaf(ioReport, concat(inNode, "/type"), HeaderName::kType,
               valueIf(!inMessage.type.empty(), inMessage.type));
    if (inMessage.responseRequest.empty())
        appendLeaf(ioReport, concat(inNode, "/request"), HeaderName::kResponseRequest, kUndefined);
    else
        appendOpenLeaf(ioReport, concat(inNode, "/request"), HeaderName::kResponseRequest,
                       inMessage.responseRequest);
}

void appendNumbers(TqString& ioReport, const TqString& inNode, const Message& inMessage)
{
    appendLeaf(ioReport, concat(inNode, "/timestamp"), HeaderName::kTimestamp,
               valueIf(inMessage.timestamp != 0, timeOfDay(inMessage.timestamp)));
    appendLeaf(ioReport, concat(inNode, "/serialnumber"), HeaderName::kSerialNumber,
               concat(inMessage.serialNumber));
    // For a parsed answer these usually read undefined, because parse has moved the number to the
    // serial number.
    for (const AnswerField& field : kAnswerFields) {
        const Serial serial = inMessage.*field.serial;
        // The path takes the name in lower case, the label as it is.
        appendLeaf(ioReport, concat(inNode, '/', TqString(field.name).toLower()), field.name,
                   valueIf(serial != kNoSerial, concat(serial)));
    }
}

void appendBody(TqString& ioReport, const TqString& inNode, const TqString& inBody)
{
    if (inBody.empty()) {
        appendLeaf(ioReport, concat(inNode, "/body"), "Body", "(empty)");
        return;
    }
    // The length is that of the whole body, while the text leaf below shows its first line.
    appendBranch(ioReport, concat(inNode, "/body"), "Body", concat(inBody.length(), " bytes"));
    appendOpenLeaf(ioReport, concat(inNode, "/body/text"), "Text", inBody);
}

void dumpFields(const Message& inMessage, TqString& ioText)
{
    // Generic, because it is given both texts and numbers.
    const auto item = [&](std::string_view inName, const auto& inValue) {
        ioText << inName << ": " << inValue << '\n';
    };
    item(HeaderName::kTarget, inMessage.target);
    item(HeaderName::kSender, inMessage.sender);
    if (!inMessage.type.empty())
        item(HeaderName::kType, inMessage.type);
    if (!inMessage.responseRequest.empty())
        item(HeaderName::kResponseRequest, inMessage.responseRequest);
    if (inMessage.timeout != 0) {
        item(HeaderName::kTimeout, inMessage.timeout);
        // In seconds, like the Now line that follows, so that the two can be compared.
        item("Deadline", inMessage.getDeadline().value_or(0));
    }
    item("Now", os::nowSeconds());
    ioText << HeaderName::kSerialNumber << ':' << inMessage.serialNumber << '\n';
    ioText << "Version:" << inMessage.version << '\n';
    for (const AnswerField& field : kAnswerFields) {
        if (inMessage.*field.serial != kNoSerial)
            item(field.name, inMessage.*field.serial);
    }
    // The real length of the body, which differs from the contentLength field when the text ended
    // early or the body was set by hand.
    item(HeaderName::kContentLength, inMessage.body.length());
}

} // namespace

void Message::dump(const TqString& inLabel, TqString& outText, bool inWithBody) const
{
    // Needed for the loop over the custom headers, which another thread could otherwise change
    // meanwhile.
    const ObjectLock lock(*this);
    outText = concat("RW ", inLabel, "------------------\n");
    dumpFields(*this, outText);
    if (!mHeaders.empty())
        outText << "Custom Headers:\n";
    for (const Header& header : mHeaders)
        outText << "   " << header.name << ": " << header.value << '\n';
    outText << '\n' << (inWithBody ? body.view() : "<<BODY OMITTED>>") << '\n';
}

void Message::appendDiagnostics(TqString& ioReport, const TqString& inParentPath) const
{
    constexpr std::size_t kSerialDigits = 8;
    const TqString node = nodeOf(*this, inParentPath);
    // The node's line goes first, because makeReadable keeps the order of the lines and the
    // children would otherwise stand above their heading. The number is padded in the value but
    // not in the path.
    appendNode(ioReport, inParentPath, zeroPadded(serialNumber, kSerialDigits));
    appendAddressing(ioReport, node, *this);
    appendHeaderDiagnostics(ioReport, node);
    appendNumbers(ioReport, node, *this);
    appendBody(ioReport, node, body);
}

void Message::appendNode(TqString& ioReport, const TqString& inParentPath, const TqString& inValue) const
{
    // The label holds the time of the message's timestamp, so a reader can tell messages apart
    // that share a serial number, such as a request and its answer.
    appendBranch(ioReport, nodeOf(*this, inParentPath), concat("msg[", timeOfDay(timestamp), ']'), inValue);
}

void Message::appendHeaderDiagnostics(TqString& ioReport, const TqString& inNode) const
{
    // Taken here and not in appendDiagnostics, whose other parts read plain fields.
    const ObjectLock lock(*this);
    const TqString path = concat(inNode, "/headers");
    // An empty list gives a leaf, since a branch would announce children that do not follow.
    if (mHeaders.empty())
        appendLeaf(ioReport, path, "Headers", "(no headers)");
    else
        appendBranch(ioReport, path, "Headers");
    for (const Header& header : mHeaders)
        appendLeaf(ioReport, concat(path, '/', header.name), header.name, header.value);
}

} // namespace TqObjects
