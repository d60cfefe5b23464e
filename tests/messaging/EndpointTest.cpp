/*
 * Follows messages between endpoints, from sending through queueing and dispatch to the answers
 * and timeouts that come back. Network supplies the main endpoint and a Recorder whose log the
 * tests compare, while Stranger and RunningPeer play the other side. Time moves through
 * os::advanceClock(), so deadlines of many minutes pass at once, and awaitLog() waits for the
 * given number of entries. The last tests cover the message queue and the context that holds the
 * endpoints, their serial numbers and their thread.
 */
#include "Network.h"

#include "runtime/MessageQueue.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireThread.h"
#include "targets/ProcessStream.h"
#include "targets/RelaywireConnector.h"

#include <thread>

#include <unistd.h>

namespace TqObjects {
namespace {

using Log = std::vector<TqString>;

// Shares name and version with the main endpoint's specifier and differs from it only in the port.
constexpr const char* kOther = "kov-5.0#other";
constexpr const char* kSlowTarget = "slow-1.0";

/// A target whose process runs but has no mailbox yet, so that messages to it are queued.
struct NetworkWithSlowTarget : Network
{
    NetworkWithSlowTarget() : Network(TargetSection(kSlowTarget))
    {
        // The test's own process id is used because that process is certain to be running.
        RelaywireContext::getConnector()->setProcessId(kSlowTarget, getpid());
    }
};

ISOLATED_TEST(Endpoint, GetsEachAnswerThatItAskedForInOrder)
{
    const Network network;
    const auto server = std::make_shared<Recorder>();
    server->result = "fine";
    Relaywire::create(kOther, server);

    EXPECT_TRUE(send(*network.endpoint, makeMessage(kOther, "script", "Received Result Error", 7)));
    // Processed was not among the answers asked for, yet it arrives last and closes the exchange.
    EXPECT_EQ(network.awaitLog(3), (Log{"Received 7 script", "Result 7 fine", "Processed 7"}));
    EXPECT_EQ(server->log, Log{"Request 7 script"});
    EXPECT_EQ(server->messages[0].sender, kOwnSpecifier);
    EXPECT_EQ(network.recorder->messages[1].type, "Lexivo");
    EXPECT_EQ(network.recorder->messages[1].resultOf, 3U);

    network.recorder->log.clear();
    // A code other than zero turns the result into an Error that carries both the code and the
    // text. An exception in the handler gives -29 in the same way.
    server->code = 42;
    // This message asks for no answer, so it must leave no trace among the four entries below.
    send(*network.endpoint, makeMessage(kOther, "unanswered"));
    send(*network.endpoint, makeMessage(kOther, "script", "Result Error", 8));
    send(*network.endpoint, makeMessage(kOther, "throw", "Error", 9));
    EXPECT_EQ(network.awaitLog(4),
              (Log{"Error 8 42 fine", "Processed 8", "Error 9 -29 Exception", "Processed 9"}));
}

// A message that cannot be sent makes send() return false and still gives the sender an Error,
// with code 59 and the reason as text. Here the answer comes from the endpoint itself, since no
// target was reached.
ISOLATED_TEST(Endpoint, AnswersItsOwnFailuresToSendWithAnError)
{
    const Network network;
    // A line break in the target cannot be written to the text form, whose headers take one line
    // each. The last two rows differ only in whether launching is allowed, which changes the
    // reason.
    const std::tuple<const char*, Launching, const char*> cases[] = {
        {"", Launching::kAllowed, "INVALID SPECIFIER"},
        {"two\nlines", Launching::kAllowed, "CAN'T STREAM MESSAGE TO STRING"},
        {"absent-1.0", Launching::kSuppressed, "LAUNCHING IS SUPPRESSED"},
        {"absent-1.0", Launching::kAllowed, "TARGET COULD NOT BE LAUNCHED"},
    };
    for (const auto& [target, launching, text] : cases) {
        Message message = makeMessage(target, "script", "Error Timeout", 7);
        // Without a sender there would be nobody to address the Error to, as the message further
        // down shows.
        message.sender = kOwnSpecifier;
        EXPECT_FALSE(network.endpoint->send(message, launching));
        EXPECT_EQ(network.awaitLog(1), Log{concat("Error 7 59 ERROR: ", text)});
        network.recorder->log.clear();
    }
    EXPECT_FALSE(send(*network.endpoint, makeMessage(kOwnSpecifier, "", "Error")));
    EXPECT_FALSE(send(*network.endpoint, makeMessage("", "without a sender", "Error")));
    // The two refused messages were not queued either, so nothing is left to be done later.
    EXPECT_FALSE(network.endpoint->hasPendingWork());
}

ISOLATED_TEST(Endpoint, PrefersTheHandlerOfASerialNumberAndUsesItOnce)
{
    const Network network;
    const auto general = std::make_shared<Recorder>("Custom");
    const auto once = std::make_shared<Recorder>("Custom", 7);
    const auto replaced = std::make_shared<Recorder>("Custom", 7);
    EXPECT_EQ(network.endpoint->addHandler(general), nullptr);
    EXPECT_EQ(network.endpoint->addHandler(replaced), nullptr);
    // Handlers are kept by type and serial number together, so the general one is left alone. The
    // one that is displaced is handed back to the caller.
    EXPECT_EQ(network.endpoint->addHandler(once), replaced);
    EXPECT_EQ(network.endpoint->findHandler("", 7), once);
    // Removal wants an exact match and does not fall back to the handler without a serial number.
    EXPECT_EQ(network.endpoint->removeHandler("Custom", 8), nullptr);

    // All three messages have serial number 7. The first uses up the handler for that number, the
    // second of the same type goes to the general handler, and a type that nobody serves ends at
    // the network's recorder.
    for (const char* type : {"Custom", "Custom", "Unserved"}) {
        Message message = makeMessage(kOwnSpecifier, "", "", 7);
        message.type = type;
        network.endpoint->dispatch(message);
    }
    EXPECT_EQ(once->log, Log{"Custom 7"});
    EXPECT_EQ(general->log, Log{"Custom 7"});
    EXPECT_EQ(network.recorder->log, Log{"Unserved 7"});
}

ISOLATED_TEST(Endpoint, IsToldOfATimeoutUnlessTheLastAnswerCameFirst)
{
    const Network network;
    Stranger silent;
    for (const Serial serial : {7, 8}) {
        Message message = makeMessage(silent.stream.getName(), "script", "Timeout", serial);
        // Both messages expire after 1000 seconds, but the Processed sent for number 8 ends the
        // wait for that one.
        message.timeout = 1000;
        network.endpoint->addHandler(std::make_shared<Recorder>("Result", serial));
        network.endpoint->send(message, Launching::kSuppressed);
    }
    Message processed = makeMessage(kOwnSpecifier, "", "", 8);
    processed.type = "Processed";
    silent.send(processed);
    EXPECT_EQ(network.awaitLog(1), Log{"Processed 8"});

    os::advanceClock(800s);
    // After 800 seconds nothing is due. The next step brings the clock to 1001, just past the
    // limit, and only number 7 is reported.
    EXPECT_FALSE(Relaywire::pump());
    os::advanceClock(201s);
    EXPECT_EQ(network.awaitLog(2), (Log{"Processed 8", "Timeout 7"}));
    // The timeout also removes the handler that was waiting for number 7, or it could later catch
    // an unrelated answer.
    EXPECT_FALSE(network.endpoint->findHandler("", 7) || network.endpoint->hasIncoming());
}

// Both sides count their own serial numbers, so a request numbered 7 may come in while an answer
// to our own number 7 is awaited. Answering that request must not use up the waiting handler.
ISOLATED_TEST(Endpoint, KeepsWaitingForItsAnswerWhileItAnswersARequestOfTheSameNumber)
{
    const Network network;
    RunningPeer peer;
    const auto waiting = std::make_shared<Recorder>("Result", 7);
    network.endpoint->addHandler(waiting);

    Message request = makeMessage(kOwnSpecifier, "script", "Received Result", 7);
    // The courier delivers the request but the peer is named as sender, so our answers go to the
    // peer.
    request.sender = kPeerSpecifier;
    Stranger courier;
    ASSERT_TRUE(sendMessage(courier.stream, request));
    network.awaitLog(1);

    // The peer works in order, so it has dealt with our answers when it answers this.
    send(*network.endpoint, makeMessage(kPeerSpecifier, "script", "Result", 7));
    EXPECT_EQ(network.awaitLog(2), (Log{"Request 7 script", "Processed 7"}));
    // The result went to the handler for its number and therefore does not appear in the
    // recorder's log above.
    EXPECT_EQ(waiting->log, Log{"Result 7 done: script"});
}

ISOLATED_TEST(Endpoint, GivesARejectedMessageAnErrorAndNothingElse)
{
    const Network network;
    network.endpoint->addHandler(std::make_shared<Recorder>("Result", 7));
    Stranger stranger;
    // Asks for every kind of answer, so any that is given besides the Error would show up below.
    Message forged = makeMessage(kOwnSpecifier, "script", "Received Result Error Processed", 7);
    stranger.forge(forged);
    // If this message were accepted, it would end the wait for number 7 and remove the handler,
    // which is checked at the end.
    forged.type = "Processed";
    stranger.forge(forged);
    stranger.send(makeMessage(kOwnSpecifier, "honest", "Result", 8));
    EXPECT_EQ(network.awaitLog(1), Log{"Request 8 honest"});

    for (int count = 0; count < 2; ++count) {
        const Message answer = stranger.awaitMessage();
        EXPECT_EQ(concat(answer.type, ' ', answer.getHeader("Error-Code"), ' ', answer.body),
                  "Error 53 ERROR: MESSAGE REJECTED");
    }
    // The third answer belongs to the honest message, so each of the two rejected ones got one
    // Error and no more.
    EXPECT_EQ(stranger.awaitMessage().type, "Result");
    EXPECT_NE(network.endpoint->findHandler("", 7), nullptr);
}

ISOLATED_TEST(Endpoint, AnswersARequestWithALineWithoutAColonAsItDoesOneWithout)
{
    const Network network;
    network.recorder->result = "done";
    Stranger stranger;
    // The message is written out by hand. The empty last entry ends the headers, and the content
    // length of 6 is that of "script".
    const std::string_view lines[] = {
        "@RW>Version:2.05",    "Target:kov-5.0",
        "Sender:stranger-1.0", "Response-Request:Received Result Error Processed",
        "Note:kept",           "Serial-Number:",
        "Content-Length:6",    "",
    };
    // Puts the line without a colon before each entry in turn except the opening one, which has to
    // stay first. The serial numbers run from 11 to 17, so each round can be told from the last.
    for (std::size_t before = 1; before < std::size(lines); ++before) {
        const Serial serial = 10 + before;
        TqString text;
        for (std::size_t line = 0; line < std::size(lines); ++line) {
            text << (line == before ? "No colon\n" : "") << lines[line];
            // Only the serial number header is completed here, because its value changes with each
            // round.
            text << (lines[line].starts_with("Serial-Number") ? concat(serial) : TqString()) << '\n';
        }
        ASSERT_TRUE(stranger.stream.send(kOwnSpecifier, concat(text, "script")));

        const auto& log = network.awaitLog(before);
        ASSERT_EQ(log.size(), before) << lines[before];
        EXPECT_EQ(log.back(), concat("Request ", serial, " script"));
        Log answers;
        // Error was requested too, but a successful request gives only these three answers, in
        // this order.
        for (int count = 0; count < 3; ++count) {
            const Message answer = stranger.awaitMessage();
            answers.push_back(concat(answer.type, ' ', answer.serialNumber, ' ', answer.body));
        }
        EXPECT_EQ(answers, (Log{concat("Received ", serial, ' '), concat("Result ", serial, " done"),
                                concat("Processed ", serial, ' ')}))
            << lines[before];
    }
}

ISOLATED_TEST(Endpoint, LetsARejectedMessageExpireWithoutAnAnswer)
{
    const Network network;
    Stranger stranger;
    stranger.send(makeMessage(kOwnSpecifier, "honest", "Timeout", 7));
    stranger.forge(makeMessage(kOwnSpecifier, "forged", "Timeout", 8));
    // Both messages are taken in without being dispatched, so they are still waiting when the
    // clock jumps past their time.
    for (int count = 0; count < 2; ++count)
        network.endpoint->processIncoming(kNoSerial, Dispatching::kOnlyReceive);

    // The newest is answered first, so an answer to the forged one would come before this.
    os::advanceClock(600s);
    const Message answer = stranger.awaitMessage();
    EXPECT_EQ(concat(answer.type, ' ', answer.serialNumber), "Timeout 7");
}

ISOLATED_TEST(Endpoint, AnswersAPeerWithoutAVersionInItsOwnType)
{
    const Network network;
    Stranger old;
    Message request = makeMessage(kOwnSpecifier, "script", "Result", 7);
    // An empty version marks the sender as an old peer. Its answer has the kind and the request's
    // type joined in one word, "ResultCustom", where other peers get type Lexivo.
    request.version = {};
    request.type = "Custom";
    old.send(request);
    network.awaitLog(1);
    const Message answer = old.awaitMessage();
    EXPECT_EQ(concat(answer.type, ' ', answer.serialNumber), "ResultCustom 7");
}

ISOLATED_TEST(Endpoint, KeepsTheOrderOfMessagesWhileTheirTargetComesUp)
{
    constexpr int kCount = 600;
    const NetworkWithSlowTarget network;
    std::atomic<bool> isDone = false;
    // A second thread sends what is queued while this one keeps adding. A message sent directly
    // must not overtake an earlier one that is still in the queue.
    std::thread pumper([&] {
        while (!isDone)
            Relaywire::pump(Relaywire::kPumpOutgoing);
    });
    std::optional<Stranger> target;
    for (int number = 0; number < kCount; ++number) {
        // The first 200 messages find no mailbox and have to be queued, and the target appears
        // while the pumper is at work.
        if (number == kCount / 3)
            target.emplace(kSlowTarget);
        const bool isDelivered =
            send(*network.endpoint, makeMessage(kSlowTarget, concat(number)), Launching::kAllowed);
        // Until the target exists no message may count as delivered. Afterwards both results are
        // possible, since a message may still be queued behind others.
        EXPECT_TRUE(target || !isDelivered);
    }
    isDone = true;
    pumper.join();
    for (int number = 0; number < kCount; ++number)
        ASSERT_EQ(target->awaitMessage().body, concat(number));
}

ISOLATED_TEST(Endpoint, GivesUpOnAQueuedMessageAfterTenMinutes)
{
    const NetworkWithSlowTarget network;
    Message message = makeMessage(kSlowTarget, "script", "Timeout", 7);
    // Leaves it to the target to notice the timeout, so the message's own 400 seconds do not end
    // its time in the queue.
    message.setHeader("TIMEOUT_DETECTOR", "TARGET");
    message.timeout = 400;
    EXPECT_FALSE(network.endpoint->send(message, Launching::kAllowed));

    // The checks take place at 0, 225 and 450 seconds, the last one beyond the message's own 400.
    // The clock then stands at 675, past the ten minutes, and the message is given up.
    for (int step = 0; step < 3; ++step) {
        Relaywire::pump();
        EXPECT_TRUE(network.endpoint->hasOutgoing());
        os::advanceClock(225s);
    }
    EXPECT_EQ(network.awaitLog(1), Log{"Timeout 7"});
    EXPECT_FALSE(network.endpoint->hasOutgoing());
}

ISOLATED_TEST(Endpoint, StopsWaitingForAnAnswerAtItsDeadline)
{
    const Network network;
    const Stranger silent;
    std::atomic<bool> isDone = false;
    // The send below blocks this thread until its deadline, so the clock has to be moved from
    // another one. The 1000 seconds then pass in small steps without a real wait.
    std::thread clock([&] {
        while (!isDone)
            os::advanceClock(10ms);
    });
    Message message = makeMessage(silent.stream.getName(), "script", "Result", 7);
    network.endpoint->addHandler(std::make_shared<Recorder>("Result", 7));
    EXPECT_FALSE(network.endpoint->send(message, Launching::kSuppressed, /*inWaitSeconds=*/1000));
    isDone = true;
    clock.join();
}

ISOLATED_TEST(Endpoint, FreesItsNameAndAnswersWhatIsQueuedWhenItCloses)
{
    const Network network;
    auto handler = std::make_shared<Recorder>();
    // Does not keep the handler alive, so it shows whether the closed endpoint has let go of it.
    const std::weak_ptr<Recorder> watcher = handler;
    const auto other = Relaywire::create(kOther, std::move(handler));
    // The name is still in use, so the new endpoint is given an instance number instead of
    // failing.
    EXPECT_EQ(Relaywire::create(kOther)->getSpecifier(), "kov_1-5.0#other");
    Message message = makeMessage(kOther, "script", "Timeout", 7);
    message.setHeader("TIMEOUT_DETECTOR", "TARGET");
    network.endpoint->send(message, Launching::kSuppressed);

    // Closing answers the message still waiting for this endpoint with a Timeout at once, although
    // the clock has not moved.
    other->close();
    EXPECT_EQ(network.awaitLog(1), Log{"Timeout 7"});
    EXPECT_TRUE(watcher.expired() && !Relaywire::findEndpoint(kOther));

    // Succeeds only because closing released the name. The main endpoint's old name is free in
    // turn, which opening a stream with it proves.
    network.endpoint->setSpecifier(kOther);
    EXPECT_EQ(Relaywire::getOwnSpecifier(), kOther);
    EXPECT_TRUE(InterAppStream(kOwnSpecifier).isOpen());
}

ISOLATED_TEST(Endpoint, CanComeAndGoWhileOtherThreadsSendPumpAndReport)
{
    const Network network(TargetSection(kOwnSpecifier));
    network.endpoint->removeHandler("Lexivo");
    std::atomic<bool> isDone = false;
    // The threads refer to these functions directly, so the array has to outlive them. They are
    // joined before it goes.
    const std::function<void()> chores[] = {
        [] { Relaywire::pump(); },
        [] { Relaywire::init(kOwnSpecifier, SetupMode::kSynchronous); },
        [] { Relaywire::isRunning(kOther); },
        [] { os::advanceClock(10s); },
        [] {
            TqString report;
            Relaywire::diagnostics(report, /*inReadable=*/false);
        },
    };
    std::vector<std::thread> threads;
    for (const auto& chore : chores) {
        threads.emplace_back([&] {
            for (; !isDone; std::this_thread::yield())
                chore();
        });
    }
    // The same name is opened and closed in each round, often with messages still under way, while
    // the chores look it up, pump and report.
    for (int round = 0; round < 200; ++round) {
        const auto other = Relaywire::create(kOther, std::make_shared<Recorder>());
        EXPECT_TRUE(send(*network.endpoint, makeMessage(kOther, "there", "Received Result Timeout")));
        EXPECT_TRUE(send(*other, makeMessage(kOwnSpecifier, "and back", "Timeout")));
        other->close();
    }
    isDone = true;
    for (std::thread& thread : threads)
        thread.join();
    // Only the main endpoint may remain, or one of the 200 was not taken out of the context.
    EXPECT_EQ(Relaywire::getGlobalContext()->getEndpointCount(), 1);
}

TEST(MessageQueue, HandsOutMessagesPastTheDetectorsAndSometimesNone)
{
    RelaywireData::MessageQueue queue;
    const auto add = [&](const char* inType, const char* inSender) {
        const auto message = std::make_shared<Message>(makeMessage("a", inType));
        message->type = inType;
        message->sender = inSender;
        return queue.add(message);
    };
    // A message without a sender is refused, and so is a null pointer.
    EXPECT_FALSE(add("Lexivo", "") || queue.add(nullptr));
    EXPECT_TRUE(add("Ignore", "b") && add("Log", "b") && add("Lexivo", "b"));

    TqString report;
    // Log messages are counted apart from the others, so the two reports add up to the three
    // messages accepted above.
    EXPECT_EQ(queue.appendDiagnostics(report, "/log/queue"), 1);
    EXPECT_EQ(queue.appendDiagnostics(report, "/messages/queue"), 2);
    EXPECT_TRUE(queue.pickAndDelete(kNoSerial));
    EXPECT_EQ(queue.pick(kNoSerial)->timeout, 600);
    // A null result does not mean that the queue is empty. Callers have to ask isEmpty() for that.
    EXPECT_EQ(queue.pick(kNoSerial), nullptr);
    EXPECT_FALSE(queue.isEmpty());
}

ISOLATED_TEST(Context, ThatAMainEndpointMadeGoesWithItsLastEndpoint)
{
    const Network network;
    const auto other = Relaywire::create(kOther);
    // A weak pointer, because a shared one would itself keep the context alive.
    const std::weak_ptr<RelaywireContext> context = Relaywire::getGlobalContext();
    network.endpoint->close();
    EXPECT_TRUE(!context.expired() && !Relaywire::getMainEndpoint());

    other->close();
    EXPECT_TRUE(context.expired());
    // The name of the context's thread can be opened again, so its mailbox went with the context.
    EXPECT_TRUE(InterAppStream("kov-5.0#thread").isOpen());
    EXPECT_FALSE(Relaywire::pump() || Relaywire::shutdown());
}

ISOLATED_TEST(Context, TakesOverTheEndpointsAndSerialNumbersOfTheOneItReplaces)
{
    const Network network;
    const auto successor = RelaywireContext::create("successor-1.0");
    const auto own = Relaywire::create(kOther, nullptr, EndpointRole::kOrdinary, successor);
    // The lookup goes through the installed context, and the successor is not installed yet.
    EXPECT_EQ(Relaywire::findEndpoint(kOther), nullptr);
    Relaywire::getGlobalContext()->nextSerial();
    // Moves the old context's counter ahead. The successor must go on from there, or its new
    // messages would repeat numbers that are already in use.
    const Serial lastSerial = Relaywire::getGlobalContext()->nextSerial();

    RelaywireContext::install(successor);
    EXPECT_EQ(network.endpoint->getContext(), successor);
    EXPECT_EQ(Relaywire::getMainEndpoint(), network.endpoint);
    EXPECT_TRUE(send(*own, makeMessage(kOwnSpecifier, "script")));
    // The message was given no serial number of its own, so it shows the next one of the context
    // that sent it.
    EXPECT_EQ(network.awaitLog(1), Log{concat("Request ", lastSerial + 1, " script")});

    successor->getThread()->setContext(successor);
    EXPECT_EQ(Relaywire::queryTarget(kOwnSpecifier, "", kPatience), "ECHO_RESPONSE");
}

} // namespace
} // namespace TqObjects
