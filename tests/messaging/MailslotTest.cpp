#include "Network.h"

#include "os/Descriptor.h"
#include "os/Mailslot.h"
#include "os/UserIds.h"
#include "support/FullDisk.h"
#include "targets/ProcessStream.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

using os::Mailslot;

constexpr std::size_t kLargeSize = 8 << 20;

/// Where a spool file keeps its mark, the byte that writers take turns at, and its first record.
constexpr std::uint64_t kMarkOffset = 0;
constexpr int kWriterByte = 1;
constexpr std::uint64_t kRecordsOffset = 4096;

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

std::uint64_t diskSpaceOf(const fs::path& inFile)
{
    struct stat status = {};
    stat(inFile.c_str(), &status);
    return static_cast<std::uint64_t>(status.st_blocks) * 512;
}

/// What another process of the user may do to a spool file: write its words.
void writeWordAt(const fs::path& inFile, std::uint64_t inOffset, std::uint64_t inWord)
{
    const os::Descriptor file(inFile.native(), O_RDWR);
    ASSERT_TRUE(file.writeAt(inOffset, std::as_bytes(std::span(&inWord, 1))));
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
    constexpr int kSweepers = 4;
    std::atomic<bool> isDone = false;
    std::vector<std::thread> sweepers;
    for (int sweeper = 0; sweeper < kSweepers; ++sweeper) {
        sweepers.emplace_back([&, sweeper] {
            while (!isDone)
                Mailslot::create(concat("other", sweeper));
        });
    }
    int round = 0;
    bool isWhole = true;
    for (; round < kRounds && isWhole; ++round) {
        const auto slot = Mailslot::create("slot");
        isWhole = slot && Mailslot::write("slot", "here") && slot->read() == "here";
    }
    isDone = true;
    for (std::thread& sweeper : sweepers)
        sweeper.join();
    EXPECT_TRUE(isWhole) << "in round " << round;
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
    const fs::path spool = onlySpoolFile();
    ASSERT_GT(diskSpaceOf(spool), kLargeSize / 4);
    Mailslot::write("slot", "between");
    EXPECT_LT(diskSpaceOf(spool), kLargeSize / 16);
    {
        const FullDisk disk(kLargeSize / 2);
        EXPECT_FALSE(Mailslot::write("slot", large));
    }
    EXPECT_LT(diskSpaceOf(spool), kLargeSize / 16);
    Mailslot::write("slot", "after");

    for (const char* expected : {"before", "between", "after"})
        EXPECT_EQ(slot->read(), expected);
    EXPECT_EQ(slot->read(), std::nullopt);
}

ISOLATED_TEST(Mailslot, WaitsForAStoppedWriterNoLongerThanItsTurn)
{
    const auto slot = Mailslot::create("slot");
    const fs::path spool = onlySpoolFile();
    {
        const Child writer([&] {
            os::Descriptor file(spool.native(), O_RDWR);
            file.lockByte(kWriterByte);
            raise(SIGSTOP);
        });
        siginfo_t stop{};
        waitid(P_PID, writer.id, &stop, WSTOPPED | WNOWAIT);
        ASSERT_EQ(stop.si_code, CLD_STOPPED);

        EXPECT_FALSE(Mailslot::write("slot", "while the other holds its turn", 20ms));
        EXPECT_FALSE(slot->hasMessage());
    }
    ASSERT_TRUE(Mailslot::write("slot", "once it has gone", 0ms));
    EXPECT_EQ(slot->read(), "once it has gone");
}

TEST(Mailslot, SkipsOrClearsAwayWhatItsFileCannotHoldAndGoesOn)
{
    constexpr std::uint64_t kTerabyte = std::uint64_t(1) << 40;
    struct Damage
    {
        const char* what;
        std::uint64_t mark;   ///< behind the first message, which is read; 0 leaves the mark
        std::uint64_t length; ///< of the record behind it; 0 leaves it
        std::uint64_t fileSize = 0;
    };
    const Damage damages[] = {
        {"a terabyte under a large mark", kTerabyte + 64, kTerabyte},
        {"a terabyte under a large mark in a file of that size", kTerabyte + 64, kTerabyte,
         kRecordsOffset + kTerabyte + 64},
        {"three gigabytes", 0, std::uint64_t(3) << 30},
        {"a mark behind the end of the file", 1 << 20, 0},
        {"a mark that moved back", 1, 0},
    };
    for (const Damage& damage : damages) {
        const auto slot = Mailslot::create("slot");
        ASSERT_TRUE(Mailslot::write("slot", "first") && Mailslot::write("slot", "second"));
        ASSERT_EQ(slot->read(), "first");

        const fs::path spool = onlySpoolFile();
        const std::uint64_t second = kRecordsOffset + sizeof(std::uint64_t) + 5;
        if (damage.fileSize)
            fs::resize_file(spool, damage.fileSize);
        if (damage.length)
            writeWordAt(spool, second, damage.length);
        if (damage.mark)
            writeWordAt(spool, kMarkOffset, damage.mark);

        int phantoms = 0;
        while (slot->hasMessage() && phantoms < 3)
            phantoms += slot->read().has_value();
        EXPECT_EQ(phantoms, 0) << damage.what;
        EXPECT_LT(diskSpaceOf(spool), kRecordsOffset * 4) << damage.what;
        ASSERT_TRUE(Mailslot::write("slot", "after")) << damage.what;
        EXPECT_EQ(slot->read(), "after") << damage.what;
        EXPECT_FALSE(slot->hasMessage()) << damage.what;
    }
}

TEST(Mailslot, OpensNoLinkOrOddFileWhereASpoolShouldBe)
{
    const fs::path outside =
        WriteFile(fs::path(std::getenv("XDG_RUNTIME_DIR")).parent_path() / "outside", "");
    const fs::path spool = [] {
        const auto slot = Mailslot::create("slot");
        return onlySpoolFile();
    }();
    const std::function<void()> plants[] = {
        [&] { fs::create_symlink(outside, spool); },
        [&] { fs::create_hard_link(outside, spool); },
        [&] { mkfifo(spool.c_str(), S_IRUSR | S_IWUSR); },
    };
    for (const auto& plant : plants) {
        plant();
        EXPECT_EQ(Mailslot::create("slot"), nullptr);
        EXPECT_FALSE(Mailslot::exists("slot"));
        EXPECT_FALSE(Mailslot::write("slot", "for the link"));
        fs::remove(spool);
    }
    EXPECT_TRUE(fs::is_empty(outside));

    const auto slot = Mailslot::create("slot");
    fs::rename(spool, spool.native() + ".moved");
    fs::create_symlink(spool.native() + ".moved", spool);
    EXPECT_FALSE(Mailslot::write("slot", "through the link"));
    EXPECT_FALSE(slot->hasMessage());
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
