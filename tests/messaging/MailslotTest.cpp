#include "Network.h"

#include "os/Mailslot.h"
#include "os/UserIds.h"
#include "support/FullDisk.h"
#include "targets/ProcessStream.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

using os::Mailslot;

constexpr std::size_t kLargeSize = 8 << 20;

/// A forked process, which is killed at the end of the scope.
struct Child
{
    explicit Child(const std::function<void()>& inBody) : id(fork())
    {
        if (id == 0) {
            inBody();
            _exit(0);
        }
    }
    ~Child()
    {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }

    pid_t id;
};

std::vector<fs::path> filesUnder(const fs::path& inFolder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(inFolder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return files;
}

fs::path onlySpoolFile()
{
    return filesUnder(std::getenv("XDG_RUNTIME_DIR")).at(0);
}

TEST(Mailslot, KeepsTenThousandUnreadMessagesOfSeveralWritersWholeAndInOrder)
{
    constexpr int kWriters = 4;
    constexpr int kMessagesEach = 2500;
    const auto slot = Mailslot::create("slot");
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([writer] {
            for (int number = 0; number < kMessagesEach; ++number)
                Mailslot::write("slot", concat(writer, ':', number));
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    int next[kWriters] = {};
    for (int count = 0; count < kWriters * kMessagesEach; ++count) {
        const TqString message = slot->read().value();
        const int writer = static_cast<int>(message.toNumber());
        ASSERT_EQ(message, concat(writer, ':', next[writer]++));
    }
    EXPECT_FALSE(slot->hasMessage());
}

TEST(Mailslot, CarriesAnySizeAndGivesTheSpaceBack)
{
    const auto slot = Mailslot::create("slot");
    const std::string large(kLargeSize, 'x');
    for (const std::string& message : {large, std::string(), std::string("a\0b", 3)}) {
        ASSERT_TRUE(Mailslot::write("slot", message));
        EXPECT_TRUE(slot->read().value().view() == message);
    }
    struct stat status = {};
    stat(onlySpoolFile().c_str(), &status);
    EXPECT_LT(status.st_blocks * 512, kLargeSize / 16);
}

ISOLATED_TEST(Mailslot, IsFreeAndEmptyAgainWhenItsOwnerIsKilled)
{
    {
        const Child owner([] {
            const auto slot = Mailslot::create("slot");
            pause();
        });
        ASSERT_TRUE(Eventually([] { return Mailslot::write("slot", "for the former owner"); }));
        EXPECT_EQ(Mailslot::create("slot"), nullptr);
    }
    EXPECT_FALSE(Mailslot::exists("slot"));
    EXPECT_FALSE(Mailslot::write("slot", "for nobody"));

    const auto slot = Mailslot::create("slot");
    ASSERT_TRUE(slot && Mailslot::write("slot", "new"));
    EXPECT_EQ(slot->read(), "new");
}

ISOLATED_TEST(Mailslot, LeavesNoFileOfAnOwnerThatIsGoneOnceTheNextIsMade)
{
    const auto live = Mailslot::create("live");
    {
        const Child owner([] {
            const auto first = Mailslot::create("first");
            const auto second = Mailslot::create("second");
            pause();
        });
        ASSERT_TRUE(Eventually([] { return Mailslot::exists("second"); }));
    }
    const fs::path folder = onlySpoolFile().parent_path();
    ASSERT_EQ(filesUnder(folder).size(), 3U);

    const auto next = Mailslot::create("next");
    EXPECT_EQ(filesUnder(folder).size(), 2U);
    EXPECT_FALSE(Mailslot::exists("first") || Mailslot::exists("second"));
    ASSERT_TRUE(Mailslot::write("live", "still here") && Mailslot::write("next", "new"));
    EXPECT_EQ(live->read(), "still here");
    EXPECT_EQ(next->read(), "new");
}

TEST(Mailslot, IsNeitherLostNorRefusedWhileOthersClearAwayTheAbandonedOnes)
{
    constexpr int kRounds = 2000;
    std::atomic<bool> isDone = false;
    std::thread others([&] {
        for (int round = 0; !isDone; ++round)
            Mailslot::create(concat("other", round % 4));
    });
    for (int round = 0; round < kRounds; ++round) {
        const auto slot = Mailslot::create("slot");
        ASSERT_TRUE(slot) << round;
        ASSERT_TRUE(Mailslot::write("slot", "here")) << round;
        ASSERT_EQ(slot->read(), "here") << round;
    }
    isDone = true;
    others.join();
}

ISOLATED_TEST(Mailslot, LosesNoOtherMessageToAWriterThatDiesOrFailsHalfWay)
{
    const auto slot = Mailslot::create("slot");
    const std::string large(kLargeSize, 'x');
    Mailslot::write("slot", "before");
    {
        const Child writer([&] {
            const FullDisk disk(kLargeSize / 2);
            std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
            Mailslot::write("slot", large);
        });
        siginfo_t end{};
        waitid(P_PID, writer.id, &end, WEXITED | WNOWAIT);
        ASSERT_EQ(end.si_code, CLD_KILLED);
    }
    Mailslot::write("slot", "between");
    {
        const FullDisk disk(kLargeSize / 2);
        EXPECT_FALSE(Mailslot::write("slot", large));
    }
    Mailslot::write("slot", "after");

    for (const char* expected : {"before", "between", "after"})
        EXPECT_EQ(slot->read(), expected);
    EXPECT_EQ(slot->read(), std::nullopt);
}

TEST(Mailslot, KeepsEveryNameInsideAFolderOfItsUserAlone)
{
    std::vector<std::unique_ptr<Mailslot>> slots;
    for (const TqString& name :
         {TqString("../../work/escaped"), TqString("/"), TqString(std::string(255, '\n'))}) {
        slots.push_back(Mailslot::create(name));
        ASSERT_TRUE(slots.back() && Mailslot::write(name, name));
        EXPECT_EQ(slots.back()->read(), name);
    }
    const fs::path folder = onlySpoolFile().parent_path();
    EXPECT_EQ(filesUnder(folder).size(), slots.size());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);

    slots.clear();
    EXPECT_TRUE(fs::is_empty(folder));
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(Mailslot::create("slot"), nullptr);
}

TEST(InterAppStream, OwnsItsNameAndCollectsWhatItReceives)
{
    InterAppStream stream("app-1.0");
    InterAppStream second("app-1.0");
    EXPECT_TRUE(stream.isOpen());
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(InterAppStream("app-1.0", SlotNamespace::kLegacy).isOpen());

    EXPECT_TRUE(second.send("app-1.0", "one ") && second.send("app-1.0", "two"));
    EXPECT_FALSE(second.send("other-1.0", "lost"));
    EXPECT_TRUE(stream.receive() && stream.hasMessage() && stream.receive());
    EXPECT_FALSE(stream.receive());
    EXPECT_EQ(stream.takeBuffer(), "one two");
    EXPECT_TRUE(stream.isEmpty());
}

TEST(InterAppStream, AsksWhetherANameIsFreeWithoutTakingIt)
{
    const InterAppStream asker("asker");
    EXPECT_FALSE(asker.isSlotFree("asker"));
    EXPECT_TRUE(asker.isSlotFree("asker", SlotNamespace::kLegacy));

    std::atomic<bool> isDone = false;
    std::thread prober([&] {
        while (!isDone)
            asker.isSlotFree("contested");
    });
    for (int round = 0; round < 500; ++round)
        EXPECT_TRUE(InterAppStream("contested").isOpen());
    isDone = true;
    prober.join();
}

ISOLATED_TEST(InterAppStream, OpensNothingWithoutAUserId)
{
    WriteFile(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Software/Vantrel/IAC", "UserID=\n");
    const auto bareName = Mailslot::create("app-1.0");
    InterAppStream stream("other-1.0");
    EXPECT_FALSE(stream.isOpen());
    EXPECT_FALSE(stream.send("app-1.0", "text"));
}

ISOLATED_TEST(InterAppStream, FallsBackOnEightInstances)
{
    std::vector<std::unique_ptr<InterAppStream>> streams;
    while (auto stream = RelaywireUtils::createStream("app-1.0#port"))
        streams.push_back(std::move(stream));
    ASSERT_EQ(streams.size(), 9U);
    EXPECT_EQ(streams.back()->getName(), "app_8-1.0#port");

    streams.pop_back();
    EXPECT_EQ(RelaywireUtils::createStream("app_1-1.0#port"), nullptr);
    EXPECT_EQ(getProcessStream()->getName(), "interappstream-1.0");
}

} // namespace
} // namespace TqObjects
