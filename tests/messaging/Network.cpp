/*
 * Sets up both ends of a conversation for the messaging tests: this process with a main endpoint
 * whose Recorder logs what it handles, and Strangers or child processes that talk to it. A Network
 * must exist before mail is awaited, and awaitLog pumps its endpoint while it waits. A wait that
 * times out records a test failure and goes on, so the helpers still return.
 */
#include "Network.h"

#include "targets/ProcessStream.h"

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

Arguments withPeerProgram(Arguments inArguments)
{
    inArguments.insert(inArguments.begin(), PeerProgram());
    return inArguments;
}

} // namespace

void PrintTo(const TqString& inText, std::ostream* outStream)
{
    *outStream << testing::PrintToString(std::string(inText));
}

void PrintTo(const Specifier& inText, std::ostream* outStream)
{
    PrintTo(TqString(inText), outStream);
}

int Recorder::handle(MessageKind inKind, Message& ioMessage, TqString* outResult)
{
    // The index is the value of the MessageKind, so this order must follow the enum. A kind of
    // kOther is logged by the message's type instead.
    constexpr const char* kKinds[] = {"", "Request", "Received", "Result", "Error", "Timeout", "Log", "Idle"};
    TqString line = inKind == MessageKind::kOther ? ioMessage.type : kKinds[static_cast<int>(inKind)];
    line << ' ' << ioMessage.serialNumber;
    for (const TqString& detail : {ioMessage.getHeader(HeaderName::kErrorCode), ioMessage.body})
        line << (detail.empty() ? "" : " ") << detail;
    // Logged before the throw below, so a message whose handling fails can still be counted and
    // awaited.
    log.push_back(line);
    messages.push_back(ioMessage);

    if (ioMessage.body == "throw")
        throw std::runtime_error("thrown");
    if (outResult)
        *outResult = result;
    return code;
}

Network::Network(const std::string& inInstallerFile, const TqString& inSpecifier)
{
    setenv("LC_ALL", "en_US.UTF-8", /*overwrite=*/1);
    WriteInstallerFile(inInstallerFile);
    endpoint = Relaywire::create(inSpecifier, recorder, EndpointRole::kMain);
}

Network::~Network()
{
    Relaywire::shutdown();
}

// The count is of all messages since the Network was made, not of new ones. The reference is to
// the live log, which later pumps extend.
const std::vector<TqString>& Network::awaitLog(std::size_t inCount) const
{
    EXPECT_TRUE(Eventually([&] {
        Relaywire::pump();
        return recorder->log.size() >= inCount;
    }));
    return recorder->log;
}

void Stranger::send(Message inMessage)
{
    inMessage.sender = stream.getName();
    EXPECT_TRUE(sendMessage(stream, inMessage));
}

void Stranger::forge(Message inMessage)
{
    // Serializes by hand and goes straight to the stream, so the wrong digest line stands where
    // sendMessage is passed by.
    inMessage.sender = stream.getName();
    TqString text;
    EXPECT_TRUE(inMessage.serialize(text) && stream.send(inMessage.target, concat("@RW>MD5:BAD\n", text)));
}

Message Stranger::awaitMessage()
{
    Message message;
    EXPECT_TRUE(Eventually(
        [&] { return stream.receive() && message.parse(stream.takeBuffer()) && !message.isEmptyScript(); }));
    return message;
}

Message makeMessage(const TqString& inTarget, const TqString& inBody, const TqString& inResponseRequest,
                    Serial inSerial)
{
    Message message;
    message.target = inTarget;
    message.body = inBody;
    message.responseRequest = inResponseRequest;
    message.serialNumber = inSerial;
    return message;
}

bool send(Relaywire& ioEndpoint, Message inMessage, Launching inLaunching)
{
    return ioEndpoint.send(inMessage, inLaunching);
}

RunningPeer::RunningPeer(const std::string& inExpectedName, const Arguments& inArguments)
    : Command(withPeerProgram(inArguments))
{
    EXPECT_TRUE(WaitForOutput(".\n") && WaitForOutput("ready as " + inExpectedName + '.'));
}

fs::path writeNotingProgram(const fs::path& inName)
{
    // The notes get their final name by a rename once they are complete, because awaitNotes looks
    // just for the file's existence.
    fs::path program = WriteFile(WorkPath(inName), R"sh(#!/bin/sh
printf '%s\n' "$(pwd -P)" "$@" > "$0.part" && mv "$0.part" "$0.notes"
)sh");
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::vector<std::string> awaitNotes(const fs::path& inProgram)
{
    const fs::path path = inProgram.native() + ".notes";
    EXPECT_TRUE(Eventually([&] { return fs::exists(path); }));
    const std::string text = ReadFile(path);
    // Taken away so that a second run of the same program can be awaited afresh.
    fs::remove(path);

    std::vector<std::string> lines;
    for (std::string_view rest = text; !rest.empty();)
        lines.emplace_back(takeUpTo(rest, '\n'));
    return lines;
}

bool hasLine(const TqString& inReport, const TqString& inLine)
{
    // The newline put in front lets the first line match too. "b;" is no line of "ab;\n", and a
    // last line without its newline does not match.
    return concat('\n', inReport).contains(concat('\n', inLine, '\n'));
}

} // namespace TqObjects
