#include "PresetFixture.h"

#include "Text.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/DirectoryChangeMonitor.h>
#include <host/foundation/UIThread.h>

#include <thread>

namespace Ortiva {
namespace {

using testing::HasSubstr;

class PresetDatabase : public PresetFixture, ZUL::Listener
{
protected:
    PresetDatabase()
    {
        ZUL::StationUtils::AddListener(kPresetWorkerStationID, this);
        fs::create_directories(mSystem);
    }

    static InterfaceRef<IPresetDb> Database() { return ZUL::RequireInstance<IPresetDb>(kPresetDBClassID); }

    /// Returns when the folder is watched.
    static void Cache(const fs::path& inFolder, bool inRecursive = false)
    {
        EXPECT_EQ(Database()->AddPresetsFromFolderToDb(Wide(inFolder), inRecursive, PresetType::kSystem),
                  kResultOK);
        ZUL::PumpUIThread();
    }

    static void ReportChange(const std::u16string& inFolder)
    {
        ZUL::StationUtils::BroadcastMessage(ZUL::kStation_DirectoryChange,
                                            SV::DirectoryChangedMessage(inFolder));
        ZUL::PumpUIThread();
    }

    std::vector<fs::path> mCached;
    int mModified = 0;

private:
    void ReceiveMessage(const ZUL::Message& inMessage) override
    {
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
    ASSERT_TRUE(PumpUntil([&] { return !mCached.empty(); }));
    EXPECT_THAT(mCached, ElementsAre(mUser));

    Install(mUser / "New.epr", mH264);

    ASSERT_TRUE(PumpUntil([&] { return mModified == 1; }));
    EXPECT_FALSE(Database()->IsFolderCached(Wide(mUser)));
}

TEST_F(PresetDatabase, AChangeIsNoticedHoweverTheFolderWasSpelled)
{
    fs::create_directory_symlink(mSystem, WorkPath("link"));
    Cache(WorkPath("./link/"));

    WriteFile(mSystem / "file", "");

    EXPECT_TRUE(PumpUntil([&] { return mModified == 1; }));
}

TEST_F(PresetDatabase, EachFolderIsAnnouncedOnceAndAfterItsSubfolders)
{
    fs::create_directories(mSystem / "a");
    fs::create_directories(mSystem / "b");
    fs::create_directory_symlink(mSystem, mSystem / "a/up");

    Cache(mSystem, /*inRecursive=*/true);
    Cache(mSystem, /*inRecursive=*/true);
    Cache(WorkPath("missing"));

    EXPECT_THAT(mCached, ElementsAre(mSystem / "a", mSystem / "b", mSystem));
}

TEST_F(PresetDatabase, AModifiedFolderReportsAgainOnlyAfterItWasCachedAgain)
{
    Cache(mSystem);
    ReportChange(uR"(\\?\)" + Wide(WorkPath("SYSTEM")));
    EXPECT_EQ(mModified, 1);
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

    ASSERT_TRUE(PumpUntil([&] { return mModified == 1; }));
    EXPECT_TRUE(Database()->IsFolderCached(Wide(mSystem)));
    EXPECT_FALSE(Database()->IsFolderCached(Wide(twin)));
}

TEST_F(PresetDatabase, TheStopEndsEveryWatchAlsoThatOfAModifiedFolder)
{
    Cache(mSystem);
    ReportChange(Wide(mSystem));
    ASSERT_EQ(CountInotifyInstances(), 1u);

    Restart();

    EXPECT_EQ(CountInotifyInstances(), 0u);
}

TEST_F(PresetDatabase, SystemFoldersAreCachedOnlyUnderTheDebugSwitch)
{
    fs::create_directories(mUser / "sub");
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

    EXPECT_THAT(FileBasedPresetHandler::GetPresets(mH264, Wide(mSystem), nullptr, PresetType::kSystem,
                                                   /*inRecursive=*/false, /*inUseSystemCache=*/true),
                IsEmpty());

    EXPECT_TRUE(Database()->IsFolderCached(Wide(mSystem)));
    EXPECT_THAT(trace.Text(), HasSubstr("Searching Presets before they were cached : " + mSystem.string()));
    EXPECT_THAT(trace.Text(),
                HasSubstr("the **NEW** way: " + mSystem.string() + " (Time taken (seconds) = "));
}

TEST(PresetDatabaseDeathTest, AProcessMayEndWithoutStoppingTheLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitWhileWatchingAndScanning = [] {
        const Sandbox insideTheParents;
        Initialize();
        const FileBasedPresetHandler watched(Wide(WorkPath()));
        ASSERT_TRUE(PumpUntil([] { return CountInotifyInstances() == 1; }));
        for (int i = 0; i < 50; ++i)
            FileBasedPresetHandler(Wide(WorkPath(std::to_string(i))));
        std::exit(0);
    };
    EXPECT_EXIT(exitWhileWatchingAndScanning(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Ortiva
