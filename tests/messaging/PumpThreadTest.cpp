/*
 * Tests the thread that answers pings for a process, mostly by sending queries to the process
 * itself while the test's own thread does not pump. Strangers stand in for other processes where a
 * sender's name, a digest or the time of an answer matters. Long waits are played by moving the
 * library's clock, so the order of sending, moving the clock and reading the answer counts. Each
 * Network shuts the library down at its end.
 */
#include "Network.h"

#include "os/Descriptor.h"
#include "os/UserIds.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireThread.h"
#include "runtime/RelaywireUtils.h"
#include "runtime/ThreadHandlers.h"
#include "targets/ProcessStream.h"
#include "targets/Queries.h"

#include <ctime>
#include <filesystem>
#include <future>
#include <thread>

#include <fcntl.h>

namespace TqObjects {
namespace {

constexpr const char* kOwnThread = "kov-5.0#thread";

// Sends a query to our own process and waits for the answer. No pump call is made here, so the
// pump thread has to give it.
TqString ask(const TqString& inQuery, const TqString& inBody = {})
{
    return Relaywire::queryTarget(kOwnSpecifier, inQuery, kPatience, inBody);
}

// The query travels in the header and the body stays empty. With ECHO_RESPONSE as the header, the
// ping poses as an answer.
Message makePing(const TqString& inTarget, const TqString& inText, std::string_view inHeader = "ECHO_REQUEST")
{
    Message ping = makeMessage(inTarget, "");
    ping.type = "ping";
    ping.setHeader(inHeader, inText);
    return ping;
}

/// The pump thread of a process that takes every request and never answers. So that a test need not sit out
/// each time-out whole, all but its last second passes at once.
class SilentTarget
{
public:
    static constexpr const char* kSpecifier = "slow-1.0";

private:
    void run(const std::stop_token& inStop)
    {
        while (!inStop.stop_requested()) {
            // The stop request is part of the condition, so the destructor need not wait for mail.
            // A wait that ends without mail starts over.
            if (!Eventually([&] { return inStop.stop_requested() || mMailbox.stream.receive(); }))
                continue;
            const TqString text = mMailbox.stream.takeBuffer();
            // One buffer may hold several requests. parse tells how much it used, and that much is
            // cut off before the next.
            for (std::string_view rest = text; !rest.empty();) {
                Message request;
                rest.remove_prefix(request.parse(rest));
                // A request with a time-out of 10 seconds moves the clock by 9 and leaves one real
                // second to wait. A time-out of 1 or less moves nothing.
                if (request.timeout > 1)
                    os::advanceClock(std::chrono::seconds(request.timeout - 1));
            }
        }
    }

    // Declared before the thread that uses it, so it is built first and destroyed after the thread
    // has been joined.
    Stranger mMailbox{concat(kSpecifier, "#thread")};
    std::jthread mClock{[this](const std::stop_token& inStop) { run(inStop); }};
};

/// The share of the time that inWork takes which it spends on the processor, with the time that it takes.
std::pair<double, double> processorShareAndMilliseconds(const std::function<void()>& inWork)
{
    const auto processorSeconds = [] {
        // Counts the calling thread alone, so work done by the silent target or the pump thread
        // does not blur the share.
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    };
    const double processorStart = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const double clockStart = os::nowMs();
    inWork();
    // The share needs real time, which advanceClock cannot move. The length returned is by the
    // library's clock, so a 2 second query can last about one real second and still give 2000 ms.
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
    return {(processorSeconds() - processorStart) / real.count(), os::nowMs() - clockStart};
}

/// The pump thread takes its mail in order, so an answer to what came before would be here by now.
void expectNoAnswer(Stranger& ioStranger)
{
    // Sent after the stranger's mail and answered after it was dealt with, which makes the check
    // below certain without a pause.
    ask("ECHO_REQUEST");
    EXPECT_FALSE(ioStranger.stream.hasMessage());
}

ISOLATED_TEST(Setup, HappensOnceInTheBackgroundForAllWhoWait)
{
    WriteInstallerFile(TargetSection("kov-5.0-en_us") +
                       "[/vantrel/relaywire/groups]\nGroup=/vantrel/relaywire/groups/zs/1/kov-5.0\n");
    // Answers before the specifier need be known. Each waiter then gets the full name, though only
    // "kov" was given.
    ASSERT_TRUE(Relaywire::init("kov", SetupMode::kBackground));
    std::vector<std::future<TqString>> waiters(4);
    for (auto& waiter : waiters)
        waiter = std::async(std::launch::async, Relaywire::getOwnSpecifier);
    for (auto& waiter : waiters)
        EXPECT_EQ(waiter.get(), "kov-5.0-en_us");

    const auto context = Relaywire::getGlobalContext();
    // A second call is refused and leaves the context of the first in place, whatever name it
    // brings.
    EXPECT_FALSE(Relaywire::init("other-1.0", SetupMode::kSynchronous));
    EXPECT_EQ(Relaywire::getGlobalContext(), context);
    Relaywire::getLaunchParameters();
    EXPECT_TRUE(Relaywire::getPingValue("SETUPTIME").contains("ms, l"));

    EXPECT_TRUE(Relaywire::shutdown());
    // After a shutdown both calls answer false: there is nothing more to shut down, and setup
    // cannot be run again.
    EXPECT_FALSE(Relaywire::shutdown() || Relaywire::init("kov", SetupMode::kSynchronous));
}

ISOLATED_TEST(Setup, MakesNoContextForAnInvalidSpecifier)
{
    EXPECT_FALSE(Relaywire::init("", SetupMode::kSynchronous));
    // Without a context there is no table to put a ping value in, so that call fails as well.
    EXPECT_FALSE(Relaywire::getGlobalContext() || Relaywire::setPingValue("name", "value"));
}

TEST(Setup, SplitsTheCommandLineAtSixCharacters)
{
    std::vector<TqString> tokens;
    // The separators are blank, equals sign, both quotes, semicolon and colon. A run of them gives
    // no empty token, and the tab is none of them, so it stays within "d\te".
    EXPECT_EQ(RelaywireUtils::tokenize(" -a=\"b\";'c':d\te ", tokens), 4);
    EXPECT_EQ(tokens, (std::vector<TqString>{"-a", "b", "c", "d\te"}));
}

ISOLATED_TEST(PumpThread, AnswersFromItsTableWhileNobodyPumps)
{
    const Network network;
    Relaywire::setPingValue("Lines", "one\ntwo");
    const auto handler = std::make_shared<Recorder>();
    handler->result = "handled";
    Relaywire::setPingHandler("Custom", handler);

    // The cases cover an empty query, built-in values, an unknown name, a stored value with a line
    // break, and a handler whose result becomes the answer.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ECHO_RESPONSE"}, {"STATUS", "IDLE"},    {"Missing", "UNDEFINED"},
        {"Lines", "one\ntwo"}, {"Custom", "handled"}, {"MAIN", "MAIN"},
    };
    // Nothing pumps in this loop, so an answer that needed the main endpoint would never come.
    for (const auto& [query, answer] : cases)
        EXPECT_EQ(ask(query), answer);
    EXPECT_TRUE(Relaywire::getPingValue("SETUPTIME").endsWith("ms, (synchronous setup)"));
}

ISOLATED_TEST(PumpThread, GoesOnWhenAnotherProcessWritesALengthOfATerabyteIntoItsMailboxes)
{
    const Network network;
    ASSERT_EQ(ask("STATUS"), "IDLE");

    // Behind the mark of each of the process's mailboxes: a record of a terabyte, and a mark over it.
    constexpr std::uint64_t kTerabyte = std::uint64_t(1) << 40;
    // The layout this test relies on: the first eight bytes of a spool hold the mark, and records
    // start at this offset, with the mark counted from there.
    constexpr std::uint64_t kRecordsOffset = 4096;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("XDG_RUNTIME_DIR"))) {
        if (!entry.is_regular_file())
            continue;
        const os::Descriptor file(entry.path().native(), O_RDWR);
        // An empty file is an empty spool.
        std::uint64_t mark = 0;
        if (!file.readAt(0, std::as_writable_bytes(std::span(&mark, 1))))
            mark = 0;
        // The new mark covers the old content, the record's length word of eight bytes and the
        // terabyte it claims.
        const std::uint64_t words[] = {kTerabyte, mark + sizeof(std::uint64_t) + kTerabyte};
        // The length is written before the mark, so a reader that sees the new mark also finds the
        // false record behind the old one.
        ASSERT_TRUE(file.writeAt(kRecordsOffset + mark, std::as_bytes(std::span(&words[0], 1))) &&
                    file.writeAt(0, std::as_bytes(std::span(&words[1], 1))));
    }

    EXPECT_EQ(ask("STATUS"), "IDLE");
    // Made after the damage, so its own mailbox is whole and the test is about ours alone.
    Stranger stranger;
    stranger.send(makeMessage(kOwnSpecifier, "after the damage"));
    EXPECT_TRUE(network.awaitLog(1).at(0).endsWith("after the damage"));
}

ISOLATED_TEST(PumpThread, AnswersNoResponseNoAssignmentAndNoOtherPumpThread)
{
    const Network network;
    Relaywire::setPingValue("LAUNCHPARAMS:app-1.0", "-specifier app-1.0");
    Stranger launched("app_2-1.0#ping");
    // Four messages that must stay unanswered: two that pose as responses, an attempt to set
    // STATUS, and one that is no ping.
    launched.send(makePing(kOwnThread, "MAIN", "ECHO_RESPONSE"));
    launched.send(makePing(kOwnThread, "LAUNCHED", "ECHO_RESPONSE"));
    launched.send(makePing(kOwnThread, "STATUS=hacked"));
    launched.send(makeMessage(kOwnThread, "no ping"));
    expectNoAnswer(launched);
    // Unanswered does not mean without effect: the launch parameters kept for app-1.0 are gone by
    // now, while STATUS still has its value.
    EXPECT_EQ(Relaywire::getPingValue("LAUNCHPARAMS:app-1.0"), "");
    EXPECT_EQ(Relaywire::getPingValue("STATUS"), "IDLE");

    // The same query that others get answered stays unanswered when the sender's port is "thread".
    Stranger otherThread("app-1.0#thread");
    otherThread.send(makePing(kOwnThread, "STATUS"));
    expectNoAnswer(otherThread);
}

ISOLATED_TEST(PumpThread, ForwardsQueueEventsToADebuggerThatAsksHonestly)
{
    const Network network;
    Stranger debugger("debugger-1.0");
    // The request is well formed but for its digest, so the missing handler shows that the digest
    // is what decides.
    debugger.forge(makePing(kOwnThread, "FWDMESSAGES=debugger-1.0"));
    expectNoAnswer(debugger);
    EXPECT_EQ(network.endpoint->findHandler("FWDMESSAGES"), nullptr);

    EXPECT_EQ(ask("FWDMESSAGES=debugger-1.0"), "debugger-1.0");
    // A message to ourselves passes through the whole queue: sent here, then picked and processed
    // by the pump below.
    send(*network.endpoint, makeMessage(kOwnSpecifier, "script", "", 7));
    Relaywire::pump();
    // The events must come in this order, as each round takes the next message from the debugger's
    // mailbox.
    for (const char* label : {"];added;\n", "];picked;\n", "];processed;\n"}) {
        const Message event = debugger.awaitMessage();
        EXPECT_EQ(concat(event.type, ' ', event.getHeader("Command"), ' ', event.getHeader("MsgRoot")),
                  "Debug FWDMESSAGES /messages/kov-5.0/kov-5.0/in");
        EXPECT_TRUE(event.body.contains("/msg7/body/text;0;Text;script\n") && event.body.endsWith(label));
    }

    // An empty name after the equals sign ends the forwarding, and the handler is removed.
    debugger.send(makePing(kOwnThread, "FWDMESSAGES="));
    expectNoAnswer(debugger);
    EXPECT_EQ(network.endpoint->findHandler("FWDMESSAGES"), nullptr);
}

ISOLATED_TEST(PumpThread, RunsTheIdleHandlerAndPassesPingsOnToTheApplication)
{
    // Its type serves twice: as the answer to the ping and as the type under which the application
    // gets the message.
    struct Relay : ThreadMsgHandler
    {
        using ThreadMsgHandler::ThreadMsgHandler;
        TqString type() const override { return "Relayed"; }
    };
    const Network network;
    Relaywire::setPingHandler("Relay", std::make_shared<Relay>(Relaywire::getGlobalContext()));
    EXPECT_EQ(ask("Relay", "text"), "Relayed");
    // The main endpoint gets the ping when awaitLog pumps. The log starts with the type because
    // the message is of no named kind, and the query header has been emptied on the way.
    EXPECT_TRUE(network.awaitLog(1).at(0).startsWith("Relayed "));
    EXPECT_EQ(network.recorder->messages[0].getHeader("ECHO_REQUEST"), "");

    const auto idle = std::make_shared<Recorder>();
    Relaywire::setPingHandler("Idle", idle);
    ask("STATUS");
    // The pump thread writes to the idle handler's log, and the Recorder has no lock, so the log
    // is read after the shutdown.
    Relaywire::shutdown();
    EXPECT_EQ(idle->log.at(0), "Idle 0 Idle");
}

ISOLATED_TEST(PumpThread, IsBusyAfterTenMissedPumpsAndLeavesThatGapOutOfItsAverage)
{
    const Network network;
    Relaywire::pump();
    // Gaps of 1000 and 5000 seconds give an average of 3000, so the process counts as busy after
    // 30,000 seconds without a pump.
    for (int round = 0; round < 2; ++round) {
        os::advanceClock(round == 0 ? 1000s : 5000s);
        Relaywire::pump();
    }
    // 29,000 seconds are below the limit and 31,000 above it. If the pump that ends the first
    // round counted its gap, the average would rise to about 12,333 seconds, and the second round
    // would still find IDLE at 31,000.
    for (int round = 0; round < 2; ++round) {
        os::advanceClock(29'000s);
        EXPECT_EQ(ask("STATUS"), "IDLE");
        os::advanceClock(2000s);
        EXPECT_EQ(ask("STATUS"), "BUSY");
        Relaywire::pump();
    }
}

ISOLATED_TEST(PumpThread, ReportsTheSectionsThatAreAskedFor)
{
    const Network network(TargetSection(kOwnSpecifier, "/opt/kov") + TargetSection("app-1.0", "/opt/app"));
    // Never pumped in this test, so it stays in the queue and shows up as msg7 in the full report.
    send(*network.endpoint, makeMessage(kOwnSpecifier, "waiting", "", 7));
    // The body names the one section wanted, here without the context.
    const TqString thread = ask("INFO", "thread");
    EXPECT_TRUE(thread.startsWith("/kov-5.0;1;kov-5.0;IDLE;\n/kov-5.0/thread;1;Thread;kov-5.0#thread;\n"));
    EXPECT_TRUE(hasLine(thread, "/kov-5.0/thread/ping/INFO/msghandler;0;Handler;installed;"));
    EXPECT_FALSE(thread.contains("/context"));
    EXPECT_TRUE(hasLine(ask("INFO", "log"), "/log/kov-5.0/kov-5.0/in;1;Incoming;0;"));

    const TqString all = ask("INFO");
    for (const char* line :
         {"/kov-5.0/context/build;0;Build;LX 4.1.28;", "/kov-5.0/context/status;0;Status;IDLE;",
          "/messages/kov-5.0/kov-5.0;1;kov-5.0;(main, init() hasn't been called);",
          "/messages/kov-5.0/kov-5.0/in/msg7/body/text;0;Text;waiting",
          "/messages/kov-5.0/kov-5.0/handler/Lexivo;0;Lexivo;for all messages;",
          "/targets/installed/app-1.0/status;0;Status;(not running);",
          "/targets/running/kov-5.0;1;kov-5.0;IDLE;",
          "/targets/running/kov-5.0/kov-5.0/context/logging;0;Logging:;OFF;", "/targets/running;1;Running;1;",
          "/targets/groups;0;Groups;(no groups defined);"})
        EXPECT_TRUE(hasLine(all, line)) << line;
    // The log has to be asked for by name, and the key for digests must not appear in a report
    // that other processes can ask for.
    EXPECT_FALSE(all.contains("/log/") || all.contains(os::getKeyForDigest()));
    EXPECT_TRUE(hasLine(ask("DIAGNOSTICS"), "/kov-5.0/instances;1;Instances;1;"));
}

ISOLATED_TEST(PumpThread, AnswersUnderTheNameThatItsEndpointGot)
{
    // Must be made before the Network: it holds the plain name, so our endpoint has to take
    // instance 1, and the thread's mailbox follows that name.
    const Stranger holder(kPeerSpecifier);
    const Network network(TargetSection(kPeerSpecifier), kPeerSpecifier);
    ASSERT_EQ(network.endpoint->getSpecifier(), "unitview_1-3.5");
    EXPECT_EQ(Relaywire::getGlobalContext()->getThread()->getMailboxName(), "unitview_1-3.5#thread");

    Stranger peer;
    EXPECT_TRUE(peer.stream.isSlotFree("unitview-3.5#thread"));
    peer.send(makePing("unitview_1-3.5#thread", "STATUS"));
    // The answer comes back in the same header that carried the query. A longer report, as below,
    // comes in the body.
    EXPECT_EQ(peer.awaitMessage().getHeader("ECHO_REQUEST"), "IDLE");

    // The other process has no pump thread, which the report tells without a wait for our own.
    peer.send(makePing("unitview_1-3.5#thread", "DIAGNOSTICS"));
    const TqString report = peer.awaitMessage().body;
    EXPECT_TRUE(hasLine(report, "/unitview_1-3.5/targets/running/unitview-3.5;1;unitview-3.5;ISNOTRUNNING;"))
        << report.view();
}

ISOLATED_TEST(PumpThread, ReportsItsOwnProcessUnderAnotherNameWithoutAskingItself)
{
    // The target names this process without the port of its main endpoint.
    const Network network(TargetSection(kOwnSpecifier), "kov-5.0#main");
    Stranger peer;
    // The pump thread itself writes this report, so a question to its own mailbox could not be
    // answered while it waited. The lines below must come from what it knows directly.
    peer.send(makePing(kOwnThread, "DIAGNOSTICS"));
    const TqString report = peer.awaitMessage().body;
    EXPECT_TRUE(report.contains(
        "/kov-5.0#main/targets/running/kov-5.0/kov-5.0#main/context/build;0;Build;LX 4.1.28;\n"))
        << report.view();
    EXPECT_TRUE(report.contains("/kov-5.0#main/targets/running/kov-5.0/kov-5.0#main/thread;1;Thread;"))
        << report.view();
}

ISOLATED_TEST(PumpThread, AnswersThoughItsNameIsAsLongAsItCanBe)
{
    // 251 letters and the four characters of "-1.0" make 255, the greatest length. The ports
    // "#thread" and "#ping" go beyond that and must still work.
    const TqString longest = concat(std::string(251, 'a'), "-1.0");
    ASSERT_EQ(longest.length(), Specifier::kMaxLength);
    const Network network({}, longest);
    EXPECT_EQ(network.endpoint->getSpecifier(), longest);

    Stranger peer;
    peer.send(makePing(concat(longest, "#thread"), "STATUS"));
    EXPECT_EQ(peer.awaitMessage().getHeader("ECHO_REQUEST"), "IDLE");
    EXPECT_EQ(getProcessStream()->getName(), concat(longest, "#ping"));
    EXPECT_EQ(Relaywire::queryTarget(longest, "STATUS", kPatience), "IDLE");

    TqString report;
    Relaywire::diagnostics(report, /*inReadable=*/false);
    EXPECT_TRUE(hasLine(report, concat('/', longest, "/thread;1;Thread;", longest, "#thread;")));
}

ISOLATED_TEST(Query, SleepsWhileItWaitsForATargetThatDoesNotAnswer)
{
    const Network network(TargetSection(SilentTarget::kSpecifier, "/opt/slow"));
    const SilentTarget target;
    // The silent target skips all but the last second, so the two queries take about one real
    // second each, not 2 and 10.
    for (const auto& [query, seconds] : {std::pair("STATUS", 2), {"INFO", 10}}) {
        const auto [share, milliseconds] = processorShareAndMilliseconds([query = query, seconds = seconds] {
            EXPECT_EQ(Relaywire::queryTarget(SilentTarget::kSpecifier, query, seconds), "Timeout");
        });
        // A wait that kept polling would use the processor for nearly all of that time; one that
        // sleeps stays far below a tenth.
        EXPECT_LT(share, 0.1) << query;
        EXPECT_GE(milliseconds, seconds * 1000) << query;
    }

    // A status query and two for information, as the pump thread makes them when asked for DIAGNOSTICS.
    TqString report;
    const auto [share, milliseconds] =
        processorShareAndMilliseconds([&] { Relaywire::diagnostics(report, /*inReadable=*/false); });
    EXPECT_LT(share, 0.1);
    // 2 seconds for the status and 10 for each of the two information queries make 22 seconds by
    // the library's clock.
    EXPECT_GE(milliseconds, 22'000);
    EXPECT_TRUE(hasLine(report, "/kov-5.0/targets/running/slow-1.0;1;slow-1.0;Timeout;")) << report.view();
}

ISOLATED_TEST(Query, TellsWhyThereIsNoAnswer)
{
    // app-1.0 is installed but not started, which sets its answer apart from that of a name found
    // nowhere.
    const Network network(TargetSection("app-1.0") + TargetSection(kOwnSpecifier));
    EXPECT_EQ(Relaywire::queryTarget("app", "STATUS", kPatience), "ISNOTRUNNING");
    EXPECT_EQ(Relaywire::queryTarget("unknown", "STATUS", kPatience), "ISNOTINSTALLED");
    EXPECT_EQ(Relaywire::queryTarget("", "STATUS", kPatience), "INVALIDSPEC");
    // A line break cannot go into a header, so the message fails before it is sent.
    EXPECT_EQ(ask("two\nlines"), "MSGTOSTRINGERROR");
    // With no time to wait, the query does not look for an answer, so even an unknown name gives
    // NOERROR and not UNDEFINED.
    EXPECT_EQ(Relaywire::queryTarget(kOwnSpecifier, "Missing", /*inTimeoutSeconds=*/0), "NOERROR");

    int answering = 0;
    EXPECT_EQ(RelaywireUtils::echo("allRunningApps", {.timeoutSeconds = kPatience}, &answering),
              "ECHO_RESPONSE");
    // This process is the only one on the network, and it counts itself.
    EXPECT_EQ(answering, 1);
}

ISOLATED_TEST(Query, TakesNeitherALateNorAForgedAnswerForItsOwn)
{
    const Network network;
    Stranger slow("slow-1.0#thread");
    const auto askSlow = [] { return Relaywire::queryTarget("slow-1.0", "STATUS", kPatience); };

    // The query blocks its caller, so it runs in another thread while this one plays the target.
    auto first = std::async(std::launch::async, askSlow);
    const Message firstRequest = slow.awaitMessage();
    EXPECT_EQ(firstRequest.sender, "kov-5.0#ping");
    // The request has been received by now, so its wait has begun and the jump of the clock ends
    // it.
    os::advanceClock(std::chrono::seconds(kPatience));
    EXPECT_EQ(first.get(), "Timeout");

    auto second = std::async(std::launch::async, askSlow);
    // Received before the answers go out, so the late one arrives while the second query is
    // waiting, in the same mailbox that the first one used.
    const Message secondRequest = slow.awaitMessage();
    slow.send(makePing(firstRequest.sender, "late"));
    slow.forge(makePing(secondRequest.sender, "forged"));
    Stranger().send(makePing(secondRequest.sender, "from another"));
    // Sent last on purpose: if the late, the forged or the foreign answer were accepted, the query
    // would return that text first.
    slow.send(makePing(secondRequest.sender, "right"));
    EXPECT_EQ(second.get(), "right");
}

} // namespace
} // namespace TqObjects
