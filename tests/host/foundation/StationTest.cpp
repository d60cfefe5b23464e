/*
 * Tests message stations, the UI thread's queue and the background work queue. A broadcast reaches
 * the listeners before it returns, while a posted message waits until PumpUIThread runs. The
 * fixture owns a station of its own and a log that counts what arrives. Most cases concern what
 * happens when listeners or stations disappear while messages are pending or being delivered.
 */
#include "support/Host.h"

#include <host/foundation/Component.h>
#include <host/foundation/LogFile.h>
#include <host/foundation/ThreadedWorkQueue.h>
#include <host/foundation/UIThread.h>

#include <gmock/gmock.h>

#include <latch>

namespace ZUL {
namespace {

using namespace StationUtils;
using Testing::MessageLog;

// Passes itself to the callback, so that a reaction can remove its own listener during a delivery.
struct Reaction : Listener
{
    explicit Reaction(std::function<void(Listener*)> inReact) : react(std::move(inReact)) {}
    void ReceiveMessage(const Message&) override { react(this); }

    std::function<void(Listener*)> react;
};

class Stations : public testing::Test
{
protected:
    // Runs before mLog is destroyed, so the station cannot deliver to a dead listener. Some tests
    // have disposed of the station already, so a second disposal must do no harm.
    ~Stations() override { StationRegistry::DisposeStation(mID); }

    void Broadcast() const { BroadcastMessage(mID, OperationCompleteMessage()); }
    std::size_t Heard() const { return mLog.All<OperationCompleteMessage>().size(); }

    const ImmutableString mID = StationRegistry::RegisterUniqueStation();
    MessageLog mLog;
};

TEST_F(Stations, AMessagePostedBeforeADisposalDoesNotReachALaterStationOfThatID)
{
    PostMessageToUIThread(mID, OperationCompleteMessage());
    StationRegistry::DisposeStation(mID);
    // The ID is the same but the station is new, so a pending message has to be tied to the
    // station rather than to its ID.
    StationRegistry::RegisterStation(mID);
    AddListener(mID, &mLog);

    PumpUIThread();

    EXPECT_EQ(Heard(), 0u);
}

TEST_F(Stations, AListenerMayChangeTheListenersAndBroadcastDuringADelivery)
{
    // Registered when the delivery starts but removed before its turn, so it must not be called.
    Reaction removed([](Listener*) { ADD_FAILURE(); });
    Reaction first([&](Listener* inSelf) {
        RemoveListener(mID, inSelf);
        RemoveListener(mID, &removed);
        AddListener(mID, &mLog);
        Broadcast();
    });
    AddListener(mID, &first);
    AddListener(mID, &removed);

    Broadcast();

    // Two broadcasts took place, but mLog joined after the outer one had begun and hears only one
    // of them.
    EXPECT_EQ(Heard(), 1u);
}

TEST_F(Stations, NoOtherThreadIsInsideAListenerOnceItIsRemoved)
{
    const std::jthread broadcaster([this](std::stop_token inStop) {
        while (!inStop.stop_requested())
            Broadcast();
    });
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> entered = 0;
        std::atomic<int> left = 0;
        Reaction listener([&](Listener*) {
            ++entered;
            entered.notify_one();
            // Widens the gap between the two counters, so that a removal is likely to fall inside
            // a call.
            std::this_thread::yield();
            ++left;
        });
        AddListener(mID, &listener);
        // Waits for the first call, so the removal happens while broadcasts are really reaching
        // the listener.
        entered.wait(0);
        RemoveListener(mID, &listener);
        // A removal that did not wait for a running call could leave entered ahead of left, and
        // that call would go on using a listener destroyed at the end of the round.
        ASSERT_EQ(entered, left);
    }
}

TEST_F(Stations, TwoThreadsInsideAListenerCanBothRemoveIt)
{
    std::latch bothInside(2);
    Reaction listener([&](Listener* inSelf) {
        // Neither thread removes the listener until both are inside it. If a removal then waited
        // for the other thread to leave, both would wait forever.
        bothInside.arrive_and_wait();
        RemoveListener(mID, inSelf);
    });
    AddListener(mID, &listener);

    const std::jthread other([this] { Broadcast(); });
    Broadcast();
}

TEST_F(Stations, AnEmptyOrDisposedStationDeliversNothing)
{
    AddListener(mID, &mLog);
    PostMessageToUIThread(mID, OperationCompleteMessage());
    StationRegistry::DisposeStation(mID);

    // The disposed ID and an empty one must both be accepted by every call without effect.
    for (const ImmutableString& id : {mID, ImmutableString()}) {
        AddListener(id, &mLog);
        BroadcastMessage(id, OperationCompleteMessage());
        PumpUIThread();
        RemoveListener(id, &mLog);
    }
    EXPECT_EQ(Heard(), 0u);
}

TEST_F(Stations, PostedMessagesArriveInOrderWhenTheUIThreadPumps)
{
    AddListener(mID, &mLog);
    // The temporary thread is joined at once, so all three posts are queued before the checks.
    std::jthread([this] {
        PostMessageToUIThread(mID, UpdateOperationProgressMessage(0.25F));
        AsyncCallFromMainThread([] { throw std::runtime_error("in between"); });
        PostMessageToUIThread(mID, UpdateOperationProgressMessage(0.5F));
    }).join();
    EXPECT_TRUE(mLog.All<UpdateOperationProgressMessage>().empty());

    // The first pump delivers 0.25 and lets the exception out. The rest must stay queued, so the
    // second delivers 0.5 and the last finds nothing.
    EXPECT_THROW(PumpUIThread(), std::runtime_error);
    EXPECT_TRUE(PumpUIThread());

    const auto progress = mLog.All<UpdateOperationProgressMessage>();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[1].progress, 0.5F);
    EXPECT_FALSE(PumpUIThread());
}

struct Request : Component<Request, IThreadedQueueRequest>
{
    explicit Request(std::function<void()> inWork) : work(std::move(inWork)) {}
    void Run() override { work(); }

    std::function<void()> work;
};

TEST(ThreadedWorkQueue, RunsEveryRequestInTheBackgroundWithoutBeingInitialized)
{
    ThreadedWorkQueue queue;
    std::thread::id worker;
    queue.QueueRequest(MakeComponent<Request>([] { throw std::runtime_error("out of luck"); }));
    queue.QueueRequest(MakeComponent<Request>([&] { worker = std::this_thread::get_id(); }));
    // Finishes the queued requests before it returns, so worker can be read here without a lock.
    queue.Stop();

    // A default ID would mean that the second request never ran because the first one threw.
    EXPECT_THAT(worker, testing::Not(testing::AnyOf(std::thread::id(), std::this_thread::get_id())));
    EXPECT_THAT(*KOV::foundation::LogFile::GetInstance().GetFile().Read(), testing::HasSubstr("out of luck"));
    EXPECT_FALSE(queue.QueueRequest(MakeComponent<Request>([] {})));
}

} // namespace
} // namespace ZUL
