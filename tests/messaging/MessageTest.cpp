#include "Network.h"

#include "os/UserIds.h"
#include "protocol/Diagnostics.h"
#include "protocol/MessageGlobals.h"

#include <unistd.h>

namespace TqObjects {
namespace {

using RelaywireData::MessageGlobals;

Message addressedMessage()
{
    Message message;
    message.target = "a";
    message.sender = "b";
    return message;
}

/// The text form, with "<now>" for the time of writing.
std::string textOf(const Message& inMessage)
{
    TqString serialized;
    EXPECT_TRUE(inMessage.serialize(serialized));
    std::string text(serialized);
    const std::size_t time = text.find("Timestamp: ") + std::size("Timestamp:");
    EXPECT_NEAR(std::stod(text.substr(time)), static_cast<double>(os::nowSeconds()), kPatience);
    return text.replace(time, text.find('\n', time) - time, "<now>");
}

Message parsed(std::string_view inText)
{
    Message message;
    message.parse(inText);
    return message;
}

Message afterTheWire(const Message& inMessage)
{
    TqString text;
    inMessage.toStreamText(text);
    return parsed(text);
}

TEST(Message, WritesItsLinesInTheirOrder)
{
    const std::string start =
        "@RW>Version:2.05\nTarget:a\nSender:b\nSender-ID:localhost:win" + std::to_string(getpid());
    Message message = addressedMessage();
    EXPECT_EQ(textOf(message),
              start + "\nType:Lexivo\nTimestamp: <now>\nSerial-Number:0\nContent-Length:0\n\n");

    message.timeout = 5;
    message.timestamp = 1;
    message.responseRequest = "Result";
    message.serialNumber = 7;
    message.receivedOf = 1;
    message.resultOf = 2;
    message.errorOf = 3;
    message.body = "two\nlines";
    message.setHeader("First", -1);
    message.setHeader("Type", "custom");
    message.setHeader("Gone", "soon");
    message.removeHeader("Gone");
    message.setHeader("", "ignored");
    EXPECT_EQ(textOf(message), start + "\nTimeout:5\nType:Lexivo\nResponse-Request:Result\n@HDR>Type:custom\n"
                                       "First:-1\nTimestamp: <now>\nSerial-Number:7\nReceived:1\nResult:2\n"
                                       "Error:3\nContent-Length:9\n\ntwo\nlines");
    EXPECT_NE(textOf(Message(message)).find("First:-1\n@HDR>Type:custom\n"), std::string::npos);
}

TEST(Message, IsNotWrittenWhenItsHeadersWouldReadAsOthers)
{
    const std::function<void(Message&)> faults[] = {
        [](Message& ioMessage) { ioMessage.target = {}; },
        [](Message& ioMessage) { ioMessage.sender = {}; },
        [](Message& ioMessage) { ioMessage.target = "a\nType:Debug"; },
        [](Message& ioMessage) { ioMessage.responseRequest = "\n"; },
        [](Message& ioMessage) { ioMessage.setHeader("Name", "x\nSender:c"); },
        [](Message& ioMessage) { ioMessage.setHeader("Na\nme", "x"); },
        [](Message& ioMessage) { ioMessage.setHeader("Sender:c", "x"); },
        [](Message& ioMessage) {
            ioMessage.version = "2.0";
            ioMessage.setHeader("@RW>MD5", "x");
        },
    };
    for (const auto& addFault : faults) {
        Message message = addressedMessage();
        addFault(message);
        TqString text = "kept";
        EXPECT_FALSE(message.toStreamText(text));
        EXPECT_EQ(text, "kept");
    }
}

TEST(Message, EscapesReservedHeadersOnlyInTheVersionsThatKnowHow)
{
    Message message = addressedMessage();
    message.setHeader("Type", " custom: ");
    EXPECT_EQ(afterTheWire(message).getHeader("Type"), " custom: ");
    EXPECT_EQ(afterTheWire(message).type, "Lexivo");

    message.version = "2.0";
    EXPECT_EQ(afterTheWire(message).type, " custom: ");
    EXPECT_EQ(parsed("@RW>Version:1.0\n@HDR>Type:x\n\n").getHeader("@HDR>Type"), "x");
}

ISOLATED_TEST(Message, CarriesCustomHeadersNamedAsDigestLinesPastTheDigestCheck)
{
    // Such headers come in escaped, and an answer copies them.
    const Message message =
        parsed("@RW>Version:2.05\nTarget:a\nSender:b\n@HDR>@RW>MD5:BAD\n@HDR>@RW>Digest:x\n\n");
    const Message received = afterTheWire(message);
    EXPECT_EQ(received.digestStatus, "");
    EXPECT_EQ(concat(received.getHeader("@RW>MD5"), ' ', received.getHeader("@RW>Digest")), "BAD x");
}

TEST(Message, IsReadOneAfterAnotherFromOneText)
{
    Message first = addressedMessage();
    first.body = std::string("\n\0\n", 3);
    first.setHeader("Only", "in the first");
    TqString text;
    first.toStreamText(text);
    text << "\n\nTarget:c\nContent-Length:4\n\nlast";

    Message message;
    const std::size_t second = message.parse(text);
    EXPECT_EQ(message.body, first.body);
    EXPECT_EQ(message.digestStatus, "");

    EXPECT_EQ(second + message.parse(text.view().substr(second)), text.length());
    EXPECT_EQ(concat(message.target, '|', message.sender, '|', message.type, '|', message.getVersion(), '|',
                     message.body),
              "c|||1.0|last");
    EXPECT_EQ(message.getHeader("Only"), "");
}

TEST(Message, IsReadFromAnyTextWithoutPassingItsEnd)
{
    for (const std::string_view text :
         {"\n", ":", "no colon", "Target:a", "Content-Length:4294967295\n\nshort"})
        EXPECT_EQ(Message().parse(text), text.size()) << text;

    const Message huge =
        parsed("Timeout:99999999999999999999\nTimestamp:99999999999999999999\nSerial-Number:x\n");
    EXPECT_EQ(huge.timeout, 0xFFFFFFFF);
    EXPECT_EQ(huge.serialNumber, 0U);
    EXPECT_FALSE(huge.isTimedOut());
}

TEST(Message, IsReadWithAFloodOfHeadersEachKeptOnceInItsFirstPlace)
{
    Message message;
    message.setHeader("Before", "1");
    message.parse("Target:a\nSender:b\nFirst:1\nSecond:1\nFirst:2\nBefore:2\n:nameless\n");
    EXPECT_NE(textOf(message).find("Lexivo\nSecond:1\nFirst:2\nBefore:2\nTimestamp"), std::string::npos);

    // Searching the list for each of these would hold up a pump thread for many minutes.
    TqString flood;
    for (int number = 0; number < 200'000; ++number)
        flood << number << ":x\n";
    EXPECT_EQ(parsed(flood).getHeader("0"), "x");
}

TEST(Message, TakesItsSerialNumberAndTypeFromItsAnswerLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Type:myType\nResult:17\n", "ResultmyType 17"}, {"Type:Lexivo\nResult:17\n", "Result 17"},
        {"Type:Error\nError:17\n", "Error 17"},          {"Received:16\nError:17\n", "Error 17"},
        {"Type:debug\nResult:17\n", "debug 0"},          {"Received:-1\n", "Lexivo 0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(concat(parsed(text).type, ' ', parsed(text).serialNumber), expected);
    EXPECT_EQ(parsed("Result:17\n").resultOf, kNoSerial);
}

ISOLATED_TEST(Message, CarriesADigestThatIsCheckedWhileTheSwitchesAreOn)
{
    const std::string text = "Target:a\nContent-Length:2\n\nhi";
    const std::string digestLine = "@RW>MD5:" + std::string(os::userDigest(text)) + '\n';
    EXPECT_EQ(parsed(digestLine + text).digestStatus, "");
    EXPECT_EQ(parsed(text).digestStatus, "");
    EXPECT_EQ(parsed("@RW>Digest:x\n@RW>MD5:BAD\n" + text).digestStatus, "");
    // An answer copies the custom headers, where a digest line would take the place of its own.
    EXPECT_EQ(afterTheWire(parsed("@RW>Digest:x\n@RW>MD5:BAD\nSender:b\n" + text)).digestStatus, "");
    EXPECT_EQ(parsed(digestLine + "Target:a\nContent-Length:2\n\nho").digestStatus, "REJECTED");
    EXPECT_EQ(parsed("@RW>MD5:BAD\n" + text).body, "hi");

    MessageGlobals::setAuthentication(false);
    EXPECT_EQ(parsed("@RW>MD5:BAD\n" + text).digestStatus, "NODIGEST");

    TqString written;
    MessageGlobals::setDigest(false);
    addressedMessage().toStreamText(written);
    EXPECT_TRUE(written.startsWith("@RW>Version:"));
}

TEST(Message, TimesOutAtItsDeadline)
{
    Message message;
    message.timestamp -= 1000;
    EXPECT_FALSE(message.isTimedOut());
    message.type = "Ignore";
    EXPECT_TRUE(message.isTimedOut());
    message.timeout = 1000;
    EXPECT_TRUE(message.isTimedOut());
    message.timeout = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE(message.isTimedOut());
}

TEST(Message, DescribesItselfForDiagnosticsAndForPeople)
{
    Message message = makeMessage("a", "first\nsecond", "Result", 7);
    message.resultOf = 3;
    message.setHeader("Name", "value");
    TqString report;
    message.appendDiagnostics(report, "/q");
    EXPECT_TRUE(report.startsWith(
        concat("/q/msg7;1;msg[", RelaywireUtils::timeOfDay(message.timestamp), "];00000007;\n")));
    for (const char* line :
         {"/q/msg7/timeout;0;Timeout;undefined;", "/q/msg7/request;0;Response-Request;Result",
          "/q/msg7/headers/Name;0;Name;value;", "/q/msg7/result;0;Result;3;", "/q/msg7/body;1;Body;12 bytes;",
          "/q/msg7/body/text;0;Text;first"})
        EXPECT_TRUE(hasLine(report, line)) << line;

    message.dump("SEND", report, /*inWithBody=*/false);
    EXPECT_TRUE(report.startsWith("RW SEND------------------\nTarget: a\nSender: \nType: Lexivo\n"));
    EXPECT_TRUE(
        report.endsWith("Serial-Number:7\nVersion:2.05\nResult: 3\nContent-Length: 12\nCustom Headers:\n"
                        "   Name: value\n\n<<BODY OMITTED>>\n"));
}

TEST(Diagnostics, AreMadeReadableFromTheWellFormedLines)
{
    for (const char* line : {"", ";0;Label;v;", "/p;2;Label;v;", "/p;0;;v;", "/p;0;Label", "/p;0\n;Label;v;"})
        EXPECT_FALSE(RelaywireUtils::parseDiagnosticsLine(line)) << line;
    EXPECT_EQ(RelaywireUtils::parseDiagnosticsLine("/p;0;L;v\nnext")->end, 9U);

    EXPECT_EQ(RelaywireUtils::makeReadable("/a;1;Node;2;\nbroken\n/a/b;0;Leaf;open\n/a/c;0;Bare;;"),
              "Relaywire Diagnostics\n----------------------\n\nNode: 2\n\tLeaf = open\n\tBare\n"
              "----------------------\n");
}

} // namespace
} // namespace TqObjects
