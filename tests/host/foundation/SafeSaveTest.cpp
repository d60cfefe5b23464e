/*
 * Tests saves that fill a temporary file and give it the target's name on Commit. The cases cover
 * links at the target, competing savers, files left by killed processes, and saves that share one
 * temporary folder. A temporary is held by a lock for as long as its save is running, and a new
 * save clears away those that nobody holds. Many tests therefore count the folder's entries to
 * show that exactly the right files remain.
 */
#include "support/Host.h"

#include <host/foundation/SafeSave.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tzacore::filesupport {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

// Writes everything in one call. The result converts to false on success, which is why the tests
// expect false.
std::error_code Save(const fs::path& inPath, std::string_view inBytes, SaveRules inRules = {})
{
    return File(Wide(inPath)).Write(inBytes, inRules);
}

TEST(SafeSave, ASaveReplacesAPlantedLinkAndLeavesWhatItLeadsTo)
{
    const auto outside = WriteFile(WorkPath("outside/victim"), "kept");
    fs::create_symlink(outside, WorkPath("out.xmp"));
    // This link leads to nothing, so a save that followed it would create the file nowhere.
    fs::create_symlink(WorkPath("nowhere"), WorkPath("dangling"));

    EXPECT_FALSE(Save(WorkPath("out.xmp"), "new"));
    EXPECT_FALSE(Save(WorkPath("dangling"), "new"));

    EXPECT_EQ(ReadFile(outside), "kept");
    // The default rules replace the link itself with a regular file.
    EXPECT_FALSE(fs::is_symlink(WorkPath("out.xmp")));
    EXPECT_EQ(ReadFile(WorkPath("out.xmp")), "new");
    EXPECT_FALSE(fs::exists(WorkPath("nowhere")));
    EXPECT_EQ(ReadFile(WorkPath("dangling")), "new");
}

TEST(SafeSave, AUsersOwnSettingIsWrittenThroughItsLinkAndKeepsThePermissions)
{
    const auto real = WriteFile(WorkPath("dotfiles/real"), "old");
    // Narrow permissions, so a replacement created with wider defaults would be noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, WorkPath("link"));

    EXPECT_FALSE(Save(WorkPath("link"), "new", {.links = LinkRule::kFollowLink}));

    EXPECT_TRUE(fs::is_symlink(WorkPath("link")));
    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SafeSave, OfSavesThatKeepAnExistingFileExactlyOneWins)
{
    constexpr int kSavers = 8;
    std::atomic<int> ready = 0;
    // Each thread writes only its own element, so the results need no lock.
    std::vector<std::error_code> results(kSavers);
    std::vector<std::thread> savers;
    for (int index = 0; index < kSavers; ++index) {
        savers.emplace_back([&, index] {
            // Each save lives inside its thread, so the losers' temporaries are gone once the
            // threads are joined.
            SafeSave save(File(Wide(WorkPath("preset.epr"))), {.existing = ExistingRule::kKeep});
            WriteFile(fs::path(save.GetTempFile().FullPath()), std::to_string(index));
            ++ready;
            // Waits until all eight temporaries are written, so that the commits compete with each
            // other.
            while (ready < kSavers)
                std::this_thread::yield();
            results[index] = save.Commit();
        });
    }
    for (auto& saver : savers)
        saver.join();

    int winner = -1;
    for (int index = 0; index < kSavers; ++index) {
        if (!results[index]) {
            EXPECT_EQ(winner, -1) << "two saves won";
            winner = index;
        } else {
            EXPECT_EQ(results[index], std::errc::file_exists);
        }
    }
    ASSERT_NE(winner, -1);
    EXPECT_EQ(ReadFile(WorkPath("preset.epr")), std::to_string(winner));
    // Only the winner's file remains; no loser leaves its temporary behind.
    EXPECT_EQ(CountEntries(WorkPath()), 1);
}

TEST(SafeSave, AKeptFileIsAlsoRefusedBeforeTheWrite)
{
    WriteFile(WorkPath("a"), "first");
    // A link counts as an existing file even if its target is missing.
    fs::create_symlink(WorkPath("elsewhere"), WorkPath("link"));

    for (const char* name : {"a", "link"}) {
        const SafeSave save(File(Wide(WorkPath(name))), {.existing = ExistingRule::kKeep});
        EXPECT_EQ(save.CheckTarget(), std::errc::file_exists) << name;
    }
    EXPECT_EQ(Save(WorkPath("a"), "second", {.existing = ExistingRule::kKeep}), std::errc::file_exists);
    EXPECT_EQ(ReadFile(WorkPath("a")), "first");
}

/// Leaves a temporary file behind as a killed process would: no destructor runs, and the lock goes with the
/// process.
void AbandonATemporary(const fs::path& inTarget)
{
    const pid_t child = fork();
    if (child == 0) {
        auto* save = new SafeSave(File(Wide(inTarget)));
        WriteFile(fs::path(save->GetTempFile().FullPath()), "half a movie");
        // Unlike exit, _exit runs no exit handlers and flushes none of the stream buffers that the
        // child inherited from the test process.
        _exit(0);
    }
    int status = 0;
    // Returning only after the child has ended ensures that its lock is released before the caller
    // goes on.
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

TEST(SafeSave, TheNextSaveInAFolderRemovesAbandonedTemporariesAndNoHeldOne)
{
    // Looks like a temporary by name but was not made by a save, so no sweep may remove it.
    WriteFile(WorkPath(".notes.tmp"), "a user's own");
    AbandonATemporary(WorkPath("out.mp4"));
    ASSERT_EQ(CountEntries(WorkPath()), 2);

    // Starting this save removes the abandoned temporary and adds its own, so the count stays at
    // two.
    SafeSave running(File(Wide(WorkPath("out.mp4"))));
    EXPECT_EQ(CountEntries(WorkPath()), 2) << "the running save's temporary and the user's file";

    EXPECT_FALSE(Save(WorkPath("second.mp4"), "done"));
    EXPECT_TRUE(fs::exists(fs::path(running.GetTempFile().FullPath())));
    EXPECT_TRUE(fs::exists(WorkPath(".notes.tmp")));
    // The user's file, the running save's temporary and second.mp4.
    EXPECT_EQ(CountEntries(WorkPath()), 3);
}

TEST(SafeSave, ATemporaryThatASaveReplacesStaysHeldUntilItIsNamed)
{
    SafeSave output(File(Wide(WorkPath("out.mp4"))));
    const fs::path temporary(output.GetTempFile().FullPath());
    WriteFile(temporary, "the movie");
    {
        // This save's target is the temporary of the first one, so its commit swaps the file that
        // output holds for a new one.
        SafeSave roomier{File(Wide(temporary))};
        WriteFile(fs::path(roomier.GetTempFile().FullPath()), "the movie with room");
        ASSERT_FALSE(roomier.Commit());
    }

    // A save in the same folder sweeps it, and would delete the swapped file if the hold had not
    // passed to it.
    EXPECT_FALSE(Save(WorkPath("other.mp4"), "another job's"));
    ASSERT_EQ(ReadFile(temporary), "the movie with room") << "another job's sweep kept it";
    ASSERT_FALSE(output.Commit());
    EXPECT_EQ(ReadFile(WorkPath("out.mp4")), "the movie with room");
    // The version must describe the file that ended up under the name, not the temporary that
    // output first created.
    EXPECT_EQ(File(Wide(WorkPath("out.mp4"))).Version(), output.GetWrittenVersion());
    EXPECT_EQ(CountEntries(WorkPath()), 2);
}

TEST(SafeSave, ASaveOverAFileInATemporaryFolderKeepsTheOthersThere)
{
    const TemporaryFolder folder(Dir(Wide(WorkPath())));
    SafeSave first(File(Wide(WorkPath("out_00000.tif"))), {}, folder);
    SafeSave second(File(Wide(WorkPath("out_00001.tif"))), {}, folder);
    WriteFile(fs::path(second.GetTempFile().FullPath()), "1");

    // This write is itself a save whose target lies in the shared folder. It must not remove the
    // second save's temporary, which lies beside it.
    EXPECT_FALSE(first.GetTempFile().Write("0 with XMP"));

    EXPECT_FALSE(second.Commit());
    EXPECT_FALSE(first.Commit());
    EXPECT_EQ(ReadFile(WorkPath("out_00000.tif")), "0 with XMP");
    EXPECT_EQ(ReadFile(WorkPath("out_00001.tif")), "1");
}

TEST(SafeSave, TellsTheVersionOfTheFileThatItWroteAlsoOnceAnotherSaveReplacedIt)
{
    const File file(Wide(WorkPath("preset.epr")));
    FileVersion first;
    ASSERT_FALSE(file.Write("first", {}, &first));
    EXPECT_EQ(file.Version(), first);

    SafeSave second(file);
    // There is no written version until the commit succeeds.
    EXPECT_FALSE(second.GetWrittenVersion());
    // The content is the same as before, so the versions must differ by more than what the file
    // holds.
    WriteFile(fs::path(second.GetTempFile().FullPath()), "first");
    ASSERT_FALSE(second.Commit());
    EXPECT_EQ(file.Version(), second.GetWrittenVersion());
    EXPECT_NE(second.GetWrittenVersion(), first);
}

TEST(SafeSave, SavesThatShareATemporaryFolderHoldItsLockAndItGoesWithThemOrWithTheirProcess)
{
    const pid_t child = fork();
    if (child == 0) {
        // Neither object is deleted, so the folder and its frame stay behind when the child exits.
        auto* folder = new TemporaryFolder(Dir(Wide(WorkPath())));
        auto* save = new SafeSave(File(Wide(WorkPath("out_00000.tif"))), {}, *folder);
        WriteFile(fs::path(save->GetTempFile().FullPath()), "a frame");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(CountEntries(WorkPath()), 1) << "the killed sequence's folder";

    {
        // Declared before the saves, so it is destroyed after them.
        const TemporaryFolder folder(Dir(Wide(WorkPath())));
        SafeSave first(File(Wide(WorkPath("out_00000.tif"))), {}, folder);
        SafeSave second(File(Wide(WorkPath("out_00001.tif"))), {}, folder);
        WriteFile(fs::path(second.GetTempFile().FullPath()), "1");
        EXPECT_EQ(CountEntries(WorkPath()), 1) << "the killed one's is gone, this one holds the temporaries";

        EXPECT_FALSE(Save(WorkPath("other"), "another job's"));
        // The first save's temporary counts although nothing was written to it, since it exists
        // from construction. The other job's sweep must leave both in place.
        EXPECT_EQ(CountEntries(fs::path(folder.GetDir().FullPath())), 2);
        EXPECT_FALSE(second.Commit());
    }
    // The first save was never committed, so its temporary vanishes with the folder and only the
    // second frame is named.
    EXPECT_EQ(ReadFile(WorkPath("out_00001.tif")), "1");
    EXPECT_EQ(CountEntries(WorkPath()), 2) << "the named file and the other job's";
}

TEST(SafeSave, ASaveIntoAMissingFolderAnswersWhy)
{
    SafeSave save(File(Wide(WorkPath("missing/out.mp4"))));
    // The constructor does not report the missing folder; the error is kept for Commit to return.
    EXPECT_EQ(save.Commit(), std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace tzacore::filesupport
