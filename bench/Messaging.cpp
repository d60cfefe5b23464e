/*
 * Measures how fast messages reach a peer process, compared with a bare socket pair, and whether a
 * long backlog makes each message dearer. One peer serves all iterations: it gets numbered
 * messages and then a question, and its answer comes back through a handler on the main endpoint.
 * The endpoint must exist before the benchmarks run, so main creates it first and shuts it down
 * last.
 */
#include "runtime/Relaywire.h"
#include "support/Command.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TqObjects;

namespace {

constexpr int kFew = 1000;
constexpr int kMany = 10'000;

/// Keeps the peer's report of how many messages it got in order.
struct ReportHandler : MsgHandler
{
    int handle(MessageKind, Message& ioMessage, TqString*) override
    {
        report = ioMessage.body;
        return 0;
    }
    TqString type() const override { return MessageType::kResult; }

    // Empty until the answer arrives, which is what the wait in SecondsToDeliver looks at.
    TqString report;
};

enum class Backlog
{
    kAsItComes,
    kEverything, ///< the peer stands still until all is sent
};

double SecondsFor(const std::function<void()>& inWork)
{
    const auto start = std::chrono::steady_clock::now();
    inWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Message CountMessage(const TqString& inBody)
{
    Message message;
    message.target = Testing::kPeerSpecifier;
    message.type = "Count";
    message.body = inBody;
    return message;
}

/// From the first send until the peer has dispatched the last message and said so.
double SecondsToDeliver(int inCount, Backlog inBacklog, const Testing::Command& inPeer,
                        benchmark::State& ioState)
{
    const auto endpoint = Relaywire::getMainEndpoint();
    // A new handler starts with an empty report, so the answer to an earlier call cannot end this
    // wait.
    const auto handler = std::make_shared<ReportHandler>();
    endpoint->addHandler(handler);
    if (inBacklog == Backlog::kEverything)
        inPeer.Signal(SIGSTOP);

    const double seconds = SecondsFor([&] {
        for (int number = 0; number < inCount; ++number) {
            Message message = CountMessage(concat(number));
            endpoint->send(message, Launching::kSuppressed);
        }
        // The bodies so far were 0 to inCount - 1. The answer to this question has to be inCount,
        // so the peer must count from 0 again in every call.
        Message question = CountMessage({});
        question.responseRequest = MessageType::kResult;
        endpoint->send(question, Launching::kSuppressed);
        // Has to come before the wait, as a stopped peer cannot answer. It does nothing to a peer
        // that is running, so both kinds of backlog can share it.
        inPeer.Signal(SIGCONT);
        for (; handler->report.empty(); std::this_thread::yield())
            Relaywire::pump();
    });
    if (handler->report != concat(inCount))
        ioState.SkipWithError("Not every message arrived in order");
    return seconds;
}

/// The same bytes to another process, which only reads them.
double SecondsOverSocketPair(int inCount, benchmark::State& ioState)
{
    // The text is built once, ahead of the clock, so the yardstick holds no cost of composing
    // messages.
    Message message = CountMessage(concat(inCount));
    message.sender = Relaywire::getOwnSpecifier();
    TqString text;
    message.toStreamText(text);

    int sockets[2];
    // SOCK_SEQPACKET keeps the bounds of each write, so one read takes one message and counting
    // reads counts messages. A stream could join several.
    socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sockets);
    char buffer[1024];
    const pid_t reader = fork();
    if (reader == 0) {
        int received = 0;
        while (received < inCount && read(sockets[1], buffer, sizeof buffer) > 0)
            ++received;
        // This byte tells the parent that everything was read. _exit skips the exit handlers and
        // static destructors that the child inherited and that belong to the parent.
        _exit(write(sockets[1], buffer, 1) == 1 ? 0 : 1);
    }
    const double seconds = SecondsFor([&] {
        int sent = 0;
        while (sent < inCount && write(sockets[0], text.c_str(), text.length()) > 0)
            ++sent;
        // Waiting for the reader's byte puts the reading inside the measured time, not just the
        // writing.
        if (sent < inCount || read(sockets[0], buffer, 1) != 1)
            ioState.SkipWithError("The socket pair failed");
    });
    waitpid(reader, nullptr, 0);
    close(sockets[0]);
    close(sockets[1]);
    return seconds;
}

/// A backlog_cost_ratio of 1 means that a message costs the same behind 10,000 others as behind 1,000.
void DeliverMessagesToAnotherProcess(benchmark::State& ioState)
{
    Testing::Command peer({Testing::PeerProgram()});
    // Messages go out with launching suppressed, so the peer has to be up before the first one.
    peer.WaitForOutput("ready");
    double pumping = 0;
    double socketPair = 0;
    double behindFew = 0;
    double behindMany = 0;
    for ([[maybe_unused]] const auto iteration : ioState) {
        pumping += SecondsToDeliver(kMany, Backlog::kAsItComes, peer, ioState);
        socketPair += SecondsOverSocketPair(kMany, ioState);
        // Seconds for each message, so that the two sizes compare directly: 1,000 in 10 ms are 10
        // µs each, 10,000 in 150 ms are 15 µs, a ratio of 1.5.
        behindFew += SecondsToDeliver(kFew, Backlog::kEverything, peer, ioState) / kFew;
        behindMany += SecondsToDeliver(kMany, Backlog::kEverything, peer, ioState) / kMany;
    }
    const auto messages = static_cast<double>(kMany * ioState.iterations());
    ioState.counters["messages_per_second"] = messages / pumping;
    ioState.counters["socket_pair_per_second"] = messages / socketPair;
    ioState.counters["time_ratio_to_socket_pair"] = pumping / socketPair;
    ioState.counters["backlog_cost_ratio"] = behindMany / behindFew;
}

BENCHMARK(DeliverMessagesToAnotherProcess)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Testing::Sandbox sandbox;
    Relaywire::create("kov-5.0", nullptr, EndpointRole::kMain);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Relaywire::shutdown();
}
