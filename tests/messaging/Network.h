#pragma once

#include "protocol/InterAppStream.h"
#include "runtime/Relaywire.h"
#include "support/Command.h"
#include "support/Eventually.h"
#include "support/Isolation.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <ostream>
#include <vector>

namespace TqObjects {

void PrintTo(const TqString& inText, std::ostream* outStream);
void PrintTo(const Specifier& inText, std::ostream* outStream);

using namespace Testing;
using namespace std::chrono_literals;

inline constexpr const char* kOwnSpecifier = "kov-5.0";

/// A time-out, in seconds, that no test should ever reach.
inline constexpr int kPatience = 100;

/// Keeps what it is given, and answers as its fields say.
struct Recorder : MsgHandler
{
    explicit Recorder(TqString inType = MessageType::kScript, Serial inSerial = kNoSerial)
        : servedType(std::move(inType)), servedSerial(inSerial)
    {}

    int handle(MessageKind inKind, Message& ioMessage, TqString* outResult) override;
    TqString type() const override { return servedType; }
    Serial serial() const override { return servedSerial; }

    TqString servedType;
    Serial servedSerial;
    TqString result;
    int code = 0;

    /// Such as "Result 7 done": the kind (or else the type), the serial number, any error code and any body.
    std::vector<TqString> log;
    std::vector<Message> messages;
};

/// This process on the network, with a main endpoint, for the length of an ISOLATED_TEST.
struct Network
{
    explicit Network(const std::string& inInstallerFile = {}, const TqString& inSpecifier = kOwnSpecifier);
    ~Network();

    /// Pumps until the main endpoint's handler has got inCount messages, and answers its log.
    const std::vector<TqString>& awaitLog(std::size_t inCount) const;

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<Relaywire> endpoint;
};

/// A mailbox outside the library's care, through which a test plays another process.
struct Stranger
{
    explicit Stranger(const TqString& inName = "stranger-1.0") : stream(inName) {}

    /// The sender is filled in. A forged message carries a wrong digest.
    void send(Message inMessage);
    void forge(Message inMessage);

    /// Waits for the next message that is not a probe.
    Message awaitMessage();

    InterAppStream stream;
};

Message makeMessage(const TqString& inTarget, const TqString& inBody, const TqString& inResponseRequest = {},
                    Serial inSerial = 0);

/// Sends through an endpoint a message that the caller needs no more.
bool send(Relaywire& ioEndpoint, Message inMessage, Launching inLaunching = Launching::kSuppressed);

/// A peer that has joined the network.
struct RunningPeer : Command
{
    explicit RunningPeer(const std::string& inExpectedName = kPeerSpecifier,
                         const Arguments& inArguments = {});
};

/// Writes a program that notes its folder and then its arguments, a line each, beside itself.
std::filesystem::path writeNotingProgram(const std::filesystem::path& inName);

/// Waits for those notes, and takes them.
std::vector<std::string> awaitNotes(const std::filesystem::path& inProgram);

/// Whether a report has that whole line.
bool hasLine(const TqString& inReport, const TqString& inLine);

} // namespace TqObjects
