/*
 * Tests the preset database: which folders it scans and watches, and what it announces about them.
 * A folder goes through a cycle: it is cached and announced with PresetListCached, the first
 * change is announced with PresetListModified and ends the cached state, and only caching it again
 * arms it anew. The fixture listens on the worker station and records both messages while the test
 * pumps the UI thread. Some tests change real files, others broadcast the directory message
 * themselves. The last two run in child processes, since they alter or end the process.
 */
#include "PresetFixture.h"

#include "Text.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/DirectoryChangeMonitor.h>
#include <host/foundation/UIThread.h>

#include "support/Isolation.h"

#include <fstream>
#include <thread>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Ortiva {
namespace {

using testing::HasSubstr;

class PresetDatabase : public PresetFixture, ZUL::Listener
{
protected:
    PresetDatabase()
    {
        // Registered before the test body runs, so no announcement is missed.
        ZUL::StationUtils::AddListener(kPresetWorkerStationID, this);
        fs::create_directories(mSystem);
    }

    static InterfaceRef<IPresetDb> Database() { return ZUL::RequireInstance<IPresetDb>(kPresetDBClassID); }

    /// Returns when the folder is watched.
    static void Cache(const fs::path& inFolder, bool inRecursive = false)
    {
        EXPECT_EQ(Database()->AddPresetsFromFolderToDb(Wide(inFolder), inRecursive, PresetType::kSystem),
                  kResultOK);
        // Delivers the waiting messages, so mCached is up to date when this returns.
        ZUL::PumpUIThread();
    }

    static void ReportChange(const std::u16string& inFolder)
    {
        // Plays the part of the directory monitor, so a test can choose the exact spelling of the
        // folder and needs no real change.
        ZUL::StationUtils::BroadcastMessage(ZUL::kStation_DirectoryChange,
                                            SV::DirectoryChangedMessage(inFolder));
        ZUL::PumpUIThread();
    }

    std::vector<fs::path> mCached;
    int mModified = 0;

private:
    void ReceiveMessage(const ZUL::Message& inMessage) override
    {
        // Listeners must be called on the thread that built the fixture, which is the one that
        // pumps, and not on a worker.
        EXPECT_EQ(std::this_thread::get_id(), mPumpingThread);
        if (const auto* const cached = inMessage.As<PresetListCached>())
            mCached.push_back(UTF16to8(cached->folder));
        mModified += inMessage.As<PresetListModified>() != nullptr;
    }

    const std::thread::id mPumpingThread = std::this_thread::get_id();
};

TEST_F(PresetDatabase, ASaveInAHandlersFolderArrivesOnThePumpingThread)
{
    FileBasedPresetHandler handler(Wide(mUser));
    // Constructing the handler is enough to have its folder cached; the test makes no call to the
    // database for it.
    ASSERT_TRUE(PumpUntil([&] { return !mCached.empty(); }));
    EXPECT_THAT(mCached, ElementsAre(mUser));

    Install(mUser / "New.epr", mH264);

    ASSERT_TRUE(PumpUntil([&] { return mModified == 1; }));
    // The change has ended the cached state, although the handler still exists.
    EXPECT_FALSE(Database()->IsFolderCached(Wide(mUser)));
}

TEST_F(PresetDatabase, AChangeRightAfterTheScanIsReportedBeforeTheUIThreadHearsOfTheScan)
{
    // Calls the database directly because Cache() would pump. The file is written while the
    // announcement of the scan still waits, and the change must not be lost.
    ASSERT_EQ(Database()->AddPresetsFromFolderToDb(Wide(mSystem), /*inRecursive=*/false, PresetType::kSystem),
              kResultOK);
    WriteFile(mSystem / "file", "");

    ASSERT_TRUE(PumpUntil([&] { return mModified == 1; }));
    EXPECT_THAT(mCached, ElementsAre(mSystem));
    EXPECT_FALSE(Database()->IsFolderCached(Wide(mSystem)));
}

TEST_F(PresetDatabase, AChangeIsNoticedHoweverTheFolderWasSpelled)
{
    fs::create_directory_symlink(mSystem, WorkPath("link"));
    // The folder is given through a link, with "./" and a trailing slash, while the change happens
    // under its real path.
    Cache(WorkPath("./link/"));

    WriteFile(mSystem / "file", "");

    EXPECT_TRUE(PumpUntil([&] { return mModified == 1; }));
}

TEST_F(PresetDatabase, EachFolderIsAnnouncedOnceAndAfterItsSubfolders)
{
    fs::create_directories(mSystem / "a");
    fs::create_directories(mSystem / "b");
    // A link back to the parent: a scan that followed it would run in circles or announce the
    // folder twice.
    fs::create_directory_symlink(mSystem, mSystem / "a/up");

    Cache(mSystem, /*inRecursive=*/true);
    // Already cached folders are not announced again, and a missing one is not announced although
    // the call for it succeeds.
    Cache(mSystem, /*inRecursive=*/true);
    Cache(WorkPath("missing"));

    EXPECT_THAT(mCached, ElementsAre(mSystem / "a", mSystem / "b", mSystem));
}

TEST_F(PresetDatabase, AModifiedFolderReportsAgainOnlyAfterItWasCachedAgain)
{
    Cache(mSystem);
    // Names the folder with a "\\?\" prefix and in capitals. No folder of that spelling exists
    // here, so the report must still reach the cached one.
    ReportChange(uR"(\\?\)" + Wide(WorkPath("SYSTEM")));
    EXPECT_EQ(mModified, 1);
    // The folder is no longer cached after the first report, so this one adds nothing to the
    // count.
    ReportChange(Wide(mSystem));
    EXPECT_EQ(mModified, 1);

    Cache(mSystem);
    ReportChange(Wide(mSystem));
    EXPECT_EQ(mModified, 2);
    EXPECT_THAT(mCached, ElementsAre(mSystem, mSystem));
}

TEST_F(PresetDatabase, TwoFoldersWhoseNamesDifferOnlyInCaseAreWatchedApart)
{
    const fs::path twin = WorkPath("SYSTEM");
    fs::create_directory(twin);
    Cache(mSystem);
    Cache(twin);

    WriteFile(twin / "file", "");

    // Unlike a broadcast report in capitals, a real change must be credited to the exact folder,
    // so its twin stays cached.
    ASSERT_TRUE(PumpUntil([&] { return mModified == 1; }));
    EXPECT_TRUE(Database()->IsFolderCached(Wide(mSystem)));
    EXPECT_FALSE(Database()->IsFolderCached(Wide(twin)));
}

TEST_F(PresetDatabase, TheStopEndsEveryWatchAlsoThatOfAModifiedFolder)
{
    Cache(mSystem);
    ReportChange(Wide(mSystem));
    // The watch outlives the change report: one inotify instance is still open, and it is for the
    // stop to close it.
    ASSERT_EQ(CountInotifyInstances(), 1u);

    Restart();

    EXPECT_EQ(CountInotifyInstances(), 0u);
}

TEST_F(PresetDatabase, SystemFoldersAreCachedOnlyUnderTheDebugSwitch)
{
    fs::create_directories(mUser / "sub");
    // Made before the switch is on, so this call must cache nothing. Only the folders of the
    // second call may show up below.
    FileBasedPresetHandler::SetSystemPresetsFolder({Wide(mSystem)}, /*inRecursive=*/true);
    const DebugSwitch on("KOV.EnablePresetDB");
    FileBasedPresetHandler::SetSystemPresetsFolder({Wide(mUser)}, /*inRecursive=*/true);

    ASSERT_TRUE(PumpUntil([&] { return mCached.size() >= 2; }));
    EXPECT_THAT(mCached, ElementsAre(mUser / "sub", mUser));
}

TEST_F(PresetDatabase, UnderTheDebugSwitchAListCachesItsFolderAndIsEmpty)
{
    Install(mSystem / "A.epr", mH264);
    const DebugSwitch on("KOV.EnablePresetDB");
    const TraceCapture trace;

    // A.epr is in the folder, yet the list is empty: under the switch this call caches the folder
    // and returns no presets.
    EXPECT_THAT(FileBasedPresetHandler::GetPresets(mH264, Wide(mSystem), nullptr, PresetType::kSystem,
                                                   /*inRecursive=*/false, /*inUseSystemCache=*/true),
                IsEmpty());

    EXPECT_TRUE(Database()->IsFolderCached(Wide(mSystem)));
    EXPECT_THAT(trace.Text(), HasSubstr("Searching Presets before they were cached : " + mSystem.string()));
    EXPECT_THAT(trace.Text(),
                HasSubstr("the **NEW** way: " + mSystem.string() + " (Time taken (seconds) = "));
}

/// Becomes root of a user namespace of its own, in which no folder can be watched. Single-threaded callers
/// only.
bool LeaveNoWatches()
{
    const auto write = [](const char* inPath, const std::string& inText) {
        std::ofstream file(inPath);
        // The flush forces the write to happen here, so a refusal by the kernel shows in the
        // stream's state.
        return static_cast<bool>(file << inText << std::flush);
    };
    // Both IDs are read before unshare(), because inside the new namespace they stay unmapped
    // until the maps are written.
    const std::string user = std::to_string(getuid());
    const std::string group = std::to_string(getgid());
    // The order matters: an unprivileged process may write gid_map only after setgroups is denied,
    // and the watch limit can be set only as the namespace's root.
    return unshare(CLONE_NEWUSER) == 0 && write("/proc/self/uid_map", "0 " + user + " 1") &&
           write("/proc/self/setgroups", "deny") && write("/proc/self/gid_map", "0 " + group + " 1") &&
           write("/proc/sys/user/max_inotify_watches", "0");
}

/// In a child, which starts with one thread, as a namespace of its own needs.
ISOLATED_TEST(PresetDatabaseWithoutWatches, AFolderThatCannotBeWatchedIsNotCachedAndTheTraceSaysWhy)
{
    const pid_t child = fork();
    if (child == 0) {
        // 77 tells the parent that the system allows no such namespace, which skips the test
        // instead of failing it.
        if (!LeaveNoWatches())
            _exit(77);
        Initialize();
        {
            const TraceCapture trace;
            MessageLog log;
            ZUL::StationUtils::AddListener(kPresetWorkerStationID, &log);
            const auto database = ZUL::RequireInstance<IPresetDb>(kPresetDBClassID);
            const std::u16string folder = Wide(WorkPath());
            // The second attempt shows that the first left no half-cached state. The call reports
            // success each time; only IsFolderCached() and the trace tell of the failure.
            for (int attempt = 0; attempt < 2; ++attempt) {
                EXPECT_EQ(database->AddPresetsFromFolderToDb(folder, false, PresetType::kSystem), kResultOK);
                EXPECT_FALSE(database->IsFolderCached(folder));
            }
            ZUL::PumpUIThread();
            EXPECT_THAT(log.All<PresetListCached>(), IsEmpty());
            EXPECT_THAT(trace.Text(), HasSubstr("Ortiva could not monitor folder: " + WorkPath().string() +
                                                " (the system's limit on watched folders is reached"));
            // The log ends with this block, so it must be off the station before that.
            ZUL::StationUtils::RemoveListener(kPresetWorkerStationID, &log);
        }
        Terminate();
        // Failed expectations in the child are unknown to the parent, so the exit status has to
        // carry them.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "No user namespace can be made here.";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PresetDatabaseDeathTest, AProcessMayEndWithoutStoppingTheLibrary)
{
    // This style runs the test anew in a fresh process, so the child doesn't depend on threads
    // that a plain fork would lose.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitWhileWatchingAndScanning = [] {
        const Sandbox insideTheParents;
        Initialize();
        const FileBasedPresetHandler watched(Wide(WorkPath()));
        // Makes sure that a folder is being watched at the moment of the exit.
        ASSERT_TRUE(PumpUntil([] { return CountInotifyInstances() == 1; }));
        // Short-lived handlers for fifty more folders give the module work just before the exit,
        // with no pumping in between.
        for (int i = 0; i < 50; ++i)
            FileBasedPresetHandler(Wide(WorkPath(std::to_string(i))));
        // std::exit() runs the static destructors, with no Terminate() before it. They must cope
        // with a module that is still running.
        std::exit(0);
    };
    EXPECT_EXIT(exitWhileWatchingAndScanning(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Ortiva
