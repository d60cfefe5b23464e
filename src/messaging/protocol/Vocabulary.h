#pragma once

#include <string_view>

/// The words of the protocol. Peers compare them exactly.
namespace TqObjects {

namespace MessageType {
inline constexpr std::string_view kScript = "Lexivo";
inline constexpr std::string_view kDebug = "Debug";
inline constexpr std::string_view kReceive = "Receive";
inline constexpr std::string_view kReceived = "Received";
inline constexpr std::string_view kResult = "Result";
inline constexpr std::string_view kError = "Error";
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kTimeout = "Timeout";
inline constexpr std::string_view kLog = "Log";
inline constexpr std::string_view kIgnore = "Ignore";
inline constexpr std::string_view kProcessed = "Processed";
inline constexpr std::string_view kLaunched = "Launched";

/// A query to a pump thread, or its answer. Not one of the standard types above.
inline constexpr std::string_view kPing = "ping";
} // namespace MessageType

namespace HeaderName {
inline constexpr std::string_view kVersion = "@RW>Version";
inline constexpr std::string_view kTarget = "Target";
inline constexpr std::string_view kSender = "Sender";
inline constexpr std::string_view kSenderId = "Sender-ID";
inline constexpr std::string_view kTimeout = "Timeout";
inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kResponseRequest = "Response-Request";
inline constexpr std::string_view kTimestamp = "Timestamp";
inline constexpr std::string_view kSerialNumber = "Serial-Number";
inline constexpr std::string_view kReceived = "Received";
inline constexpr std::string_view kResult = "Result";
inline constexpr std::string_view kError = "Error";
inline constexpr std::string_view kErrorCode = "Error-Code";
inline constexpr std::string_view kContentLength = "Content-Length";

inline constexpr std::string_view kDigest = "@RW>MD5";
inline constexpr std::string_view kUncheckedDigest = "@RW>Digest";

/// Goes before a custom header whose name is reserved.
inline constexpr std::string_view kEscape = "@HDR>";

inline constexpr std::string_view kEchoRequest = "ECHO_REQUEST";
inline constexpr std::string_view kEchoResponse = "ECHO_RESPONSE";
inline constexpr std::string_view kTimeoutDetector = "TIMEOUT_DETECTOR";
inline constexpr std::string_view kQueueStamp = "QUEUESTAMP";
} // namespace HeaderName

/// The values of HeaderName::kTimeoutDetector: which side alone watches a message's time-out.
namespace TimeoutDetector {
inline constexpr std::string_view kSender = "SENDER";
inline constexpr std::string_view kTarget = "TARGET";
} // namespace TimeoutDetector

namespace ProtocolVersion {
inline constexpr std::string_view kFirst = "1.0";
inline constexpr std::string_view kSecond = "2.0";
inline constexpr std::string_view kCurrent = "2.05";
} // namespace ProtocolVersion

namespace DigestStatus {
inline constexpr std::string_view kAccepted = "";
inline constexpr std::string_view kNotChecked = "NODIGEST";
inline constexpr std::string_view kRejected = "REJECTED";
} // namespace DigestStatus

namespace Port {
inline constexpr std::string_view kThread = "thread";
inline constexpr std::string_view kPing = "ping";
inline constexpr std::string_view kLaunchParameters = "launchparams";
} // namespace Port

/// What a pump thread can be asked: the names of its built-in entries.
namespace Query {
inline constexpr std::string_view kEcho = "ECHO_REQUEST";
inline constexpr std::string_view kStatus = "STATUS";
inline constexpr std::string_view kMain = "MAIN";
inline constexpr std::string_view kLaunched = "LAUNCHED";
inline constexpr std::string_view kDiagnostics = "DIAGNOSTICS";
inline constexpr std::string_view kInfo = "INFO";
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kLaunchParameters = "LAUNCHPARAMS";
inline constexpr std::string_view kSetupTime = "SETUPTIME";
inline constexpr std::string_view kForwardMessages = "FWDMESSAGES";
inline constexpr std::string_view kForwardLogs = "FWDLOGS";
inline constexpr std::string_view kForwardErrors = "FWDERRORS";
} // namespace Query

/// The words that the body of a Query::kInfo may hold.
namespace InfoSection {
inline constexpr std::string_view kContext = "context";
inline constexpr std::string_view kThread = "thread";
inline constexpr std::string_view kMessages = "messages";
inline constexpr std::string_view kLog = "log";
inline constexpr std::string_view kConnector = "connector";
inline constexpr std::string_view kAll = "all";
} // namespace InfoSection

/// The answers to Query::kStatus.
namespace Status {
inline constexpr std::string_view kIdle = "IDLE";
inline constexpr std::string_view kPumping = "PUMPING";
inline constexpr std::string_view kBusy = "BUSY";
} // namespace Status

/// What a query gives in place of an answer.
namespace Answer {
inline constexpr std::string_view kNotAwaited = "NOERROR";
inline constexpr std::string_view kUndefined = "UNDEFINED";
inline constexpr std::string_view kNotRunning = "ISNOTRUNNING";
inline constexpr std::string_view kNotInstalled = "ISNOTINSTALLED";
inline constexpr std::string_view kCannotStream = "MSGTOSTRINGERROR";
inline constexpr std::string_view kInvalidSpecifier = "INVALIDSPEC";
inline constexpr std::string_view kNoStream = "NOINTERAPPSTREAM";
inline constexpr std::string_view kTimeout = "Timeout";

/// On the wire only: the answer is the message's body.
inline constexpr std::string_view kSeeBody = "SEE BODY";
} // namespace Answer

/// The switches on a launched target's command line.
namespace LaunchSwitch {
inline constexpr std::string_view kSpecifier = "-specifier";
inline constexpr std::string_view kInstance = "-instance";
inline constexpr std::string_view kNoStartupScreen = "-nostartupscreen";
inline constexpr std::string_view kNoParameters = "-noparam";
} // namespace LaunchSwitch

} // namespace TqObjects
