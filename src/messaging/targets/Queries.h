#pragma once

#include "protocol/InterAppStream.h"
#include "protocol/Message.h"

/// Questions to the pump threads of other processes. Each gives the answer or one of the words in Answer, and
/// waits no longer than its time-out.
namespace TqObjects {
namespace RelaywireUtils {

/// A stopwatch.
class Timer : public TqHeap
{
public:
    void start() { mStart = os::nowMs(); }

    /// In milliseconds.
    double elapsed() const { return os::nowMs() - mStart; }

private:
    double mStart = os::nowMs();
};

/// Writes inMessage and, when it has a time-out, waits for its target's answer in inStream's mailbox.
TqString request(const Message& inMessage, InterAppStream& inStream);

/// In place of a target: every target that the connector knows.
inline constexpr std::string_view kAllRunningApps = "allRunningApps";

struct Echo
{
    bool isRequest = true; ///< a response only tells, and gets no answer
    TqString query;        ///< empty asks for a sign of life
    Serial serial = 0;
    int timeoutSeconds = 0;
    TqString body;
};

/// Sends a ping to each target's pump thread and gives the last answer; empty without a process stream.
TqString echo(const TqString& inTarget, const Echo& inEcho, int* outAnsweringTargets = nullptr);

/// As queryViaProcessStream, after resolving inTarget.
TqString queryTarget(const TqString& inTarget, const TqString& inQuery, int inTimeoutSeconds,
                     const TqString& inBody = {});

} // namespace RelaywireUtils

TqString queryViaProcessStream(const TqString& inTarget, const TqString& inQuery, int inTimeoutSeconds,
                               const TqString& inBody = {});

} // namespace TqObjects
