// Two real processes.

#include "Network.h"

#include <csignal>

namespace TqObjects {
namespace {

using Log = std::vector<TqString>;

// Each name in this list asks for one kind of answer.
constexpr const char* kEveryAnswer = "Received Result Error Timeout";

// Follows three requests by their serial numbers: 7 succeeds, 8 fails, and 9 reaches a peer that
// no longer handles its mail.
ISOLATED_TEST(Peer, ExchangesRequestsAndEveryKindOfAnswer)
{
    const Network network;
    RunningPeer peer;
    EXPECT_TRUE(send(*network.endpoint, makeMessage(kPeerSpecifier, "script", kEveryAnswer, 7)));
    // Each finished request brings three entries, here Received, Result and Processed, so 7 and 8
    // together fill the log to six.
    network.awaitLog(3);
    send(*network.endpoint, makeMessage(kPeerSpecifier, "fail", kEveryAnswer, 8));
    network.awaitLog(6);

    // The peer's pump thread still takes mail and acknowledges it.
    send(*network.endpoint, makeMessage(kPeerSpecifier, "stall"));
    // Without this wait, request 9 could be handled before the peer stalls.
    ASSERT_TRUE(peer.WaitForOutput("stalled"));
    send(*network.endpoint, makeMessage(kPeerSpecifier, "script", kEveryAnswer, 9));
    // The seventh entry is the Received of 9, which comes although the peer is stalled.
    network.awaitLog(7);
    EXPECT_EQ(Relaywire::queryTarget(kPeerSpecifier, "STATUS", kPatience), "PUMPING");

    // Moves the clock past the time-out of request 9, so the eighth entry comes without a real
    // minute's wait.
    os::advanceClock(60s);
    EXPECT_EQ(network.awaitLog(8), (Log{"Received 7", "Result 7 done: script", "Processed 7", "Received 8",
                                        "Error 8 42 it failed", "Processed 8", "Received 9", "Timeout 9"}));
}

ISOLATED_TEST(Peer, IsLaunchedByAMessageAndWaitedFor)
{
    const Network network(TargetSection(kPeerSpecifier));
    // This handler serves the type Result with serial 7, so the answer lands in its log and not in
    // the network's recorder. The log is read right after send, with no pump between.
    const auto result = std::make_shared<Recorder>("Result", 7);
    network.endpoint->addHandler(result);
    Message message = makeMessage("unitview_3", "script", "Result", 7);
    EXPECT_TRUE(network.endpoint->send(message, Launching::kAllowed, kPatience, "-extra"));
    EXPECT_EQ(result->log, Log{"Result 7 done: script"});
    EXPECT_EQ(Relaywire::queryTarget("unitview_3", "LAUNCHPARAMS", kPatience),
              "-specifier unitview_3-3.5 -nostartupscreen -instance 3 -extra");
}

ISOLATED_TEST(Peer, GetsTenThousandMessagesInOrderAndExitsCleanlyWhileItsPumpThreadRuns)
{
    constexpr int kCount = 10'000;
    const Network network;
    RunningPeer peer;
    for (int number = 0; number <= kCount; ++number) {
        // Numbers 0 to 9,999 ask for no answer. The extra round sends an empty body that asks for
        // a Result, so the first entry in our log is the peer's count.
        const bool isLast = number == kCount;
        Message message = isLast ? makeMessage(kPeerSpecifier, "", "Result", 7)
                                 : makeMessage(kPeerSpecifier, concat(number));
        message.type = "Count";
        ASSERT_TRUE(network.endpoint->send(message, Launching::kSuppressed));
    }
    EXPECT_EQ(network.awaitLog(1).at(0), concat("Result 7 ", kCount));

    send(*network.endpoint, makeMessage(kPeerSpecifier, "quit"));
    const CommandResult end = peer.Wait();
    EXPECT_EQ(end.exitCode, 0) << end.errors;
}

ISOLATED_TEST(Peer, TakesItsMailboxesAlongWhenItExitsWithoutAShutdown)
{
    const Network network;
    const auto spoolFiles = [] {
        std::size_t count = 0;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::getenv("XDG_RUNTIME_DIR")))
            count += entry.is_regular_file();
        return count;
    };
    // Counted after our own mailboxes exist. The check that the peer adds files gives the later
    // equality its meaning.
    const std::size_t ours = spoolFiles();
    RunningPeer peer;
    ASSERT_GT(spoolFiles(), ours);

    send(*network.endpoint, makeMessage(kPeerSpecifier, "quit"));
    ASSERT_EQ(peer.Wait().exitCode, 0);
    EXPECT_EQ(spoolFiles(), ours);
    EXPECT_FALSE(Relaywire::isRunning(kPeerSpecifier));
}

ISOLATED_TEST(Peer, LeavesItsNameToTheNextWhenItIsKilled)
{
    const Network network;
    RunningPeer first;
    // The plain name is held by the first peer, so this one gets instance 1. It lives on to the
    // end of the test, while the third takes over the plain name.
    const RunningPeer second("unitview_1-3.5");
    first.Signal(SIGKILL);
    first.Wait();
    EXPECT_FALSE(Relaywire::isRunning(kPeerSpecifier));

    const RunningPeer third;
    EXPECT_EQ(Relaywire::queryTarget(kPeerSpecifier, "", kPatience), "ECHO_RESPONSE");
}

// With both switches present, the earlier one decides: "-specifier=Other-1.0" wins over instance 2
// and is lowered in case, while a leading "-instance" wins over the specifier. A switch without a
// value leaves the default name. The checks are in RunningPeer's constructor, which waits for the
// expected name.
TEST(Peer, IsNamedByTheFirstSwitchOfItsCommandLine)
{
    const RunningPeer bySpecifier("other-1.0", {"-specifier=Other-1.0", "-instance", "2"});
    const RunningPeer byInstance("unitview_2-3.5", {"-instance", "2", "-specifier", "other-1.0"});
    const RunningPeer withoutAValue(kPeerSpecifier, {"-specifier"});
}

ISOLATED_TEST(Peer, AppearsInOurDiagnosticsAndWeInItsOwn)
{
    // Both programs get a target section, as each report is searched for the other program.
    const Network network(TargetSection(kPeerSpecifier) + TargetSection(kOwnSpecifier));
    const RunningPeer peer;
    TqString report;
    Relaywire::diagnostics(report, /*inReadable=*/false);
    EXPECT_TRUE(hasLine(
        report, "/kov-5.0/targets/running/unitview-3.5/unitview-3.5/thread;1;Thread;unitview-3.5#thread;"));
    EXPECT_FALSE(report.contains("running/unitview-3.5/unitview-3.5/context/name"));

    report = Relaywire::queryTarget(kPeerSpecifier, "DIAGNOSTICS", kPatience);
    EXPECT_TRUE(hasLine(report, "/unitview-3.5/instances/unitview-3.5;1;unitview-3.5;(main);"));
    EXPECT_TRUE(
        hasLine(report, "/unitview-3.5/targets/running/kov-5.0/kov-5.0/context/version;0;Version;2.0;"));
}

} // namespace
} // namespace TqObjects
