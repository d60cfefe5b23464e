/*
 * Tests directory monitoring against real folders. The fixture listens on the directory change
 * station and collects the path of each message in a set. A test makes its changes and then calls
 * Reports(), which causes one more change in a marker folder and pumps messages until that one
 * arrives. This lets a test prove that something was not reported without waiting for a timeout.
 */
#include "support/Host.h"

#include <host/foundation/DirectoryChangeMonitor.h>
#include <host/foundation/SafeSave.h>
#include <host/foundation/Strings.h>

#include <gmock/gmock.h>

#include <set>

namespace SV {
namespace {

namespace fs = std::filesystem;
using namespace DirectoryChangeMonitor;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

class DirectoryMonitor : public testing::Test, ZUL::Listener
{
protected:
    DirectoryMonitor() { ZUL::StationUtils::AddListener(ZUL::kStation_DirectoryChange, this); }

    ~DirectoryMonitor() override
    {
        // Some tests stop a folder themselves or monitor it twice, so a repeated stop has to be
        // harmless.
        for (const fs::path& folder : mMonitored)
            StopMonitoringDirectory(Wide(folder));
        ZUL::StationUtils::RemoveListener(ZUL::kStation_DirectoryChange, this);
    }

    void Monitor(const fs::path& inFolder)
    {
        // The folder must exist first, because monitoring a missing one fails.
        fs::create_directories(inFolder);
        ASSERT_FALSE(MonitorDirectory(Wide(inFolder)));
        mMonitored.push_back(inFolder);
    }

    /// What was reported since the last call. Events arrive in order, so one in a folder of its own ends
    /// them.
    std::set<fs::path> Reports()
    {
        // Monitor() adds each marker to mMonitored, so every call gets a new name: with one folder
        // monitored it is marker1, on the next call marker2.
        const fs::path marker = WorkPath("marker" + std::to_string(mMonitored.size()));
        Monitor(marker);
        fs::create_directory(marker / "change");
        // Erasing the marker while checking for it keeps it out of the returned set.
        EXPECT_TRUE(PumpUntil([&] { return mReports.erase(marker) > 0; }));
        return std::exchange(mReports, {});
    }

    const fs::path mFolder = WorkPath("folder");

private:
    void ReceiveMessage(const ZUL::Message& inMessage) override
    {
        // A set, so several events for one folder count as a single report.
        mReports.insert(tzacore::utility::UTF16to8(inMessage.As<DirectoryChangedMessage>()->path));
    }

    std::vector<fs::path> mMonitored;
    std::set<fs::path> mReports;
};

TEST_F(DirectoryMonitor, ReportsEveryKindOfChangeButNotAReadOrAChangeInASubfolder)
{
    fs::create_directories(mFolder / "sub");
    Monitor(mFolder);
    // The changes run in order, each on the state that the previous one left. The last renames the
    // monitored folder itself, so it has to stay last.
    const std::pair<bool, std::function<void()>> changes[] = {
        {true, [&] { WriteFile(mFolder / "a", "new"); }},
        {true, [&] { WriteFile(mFolder / "a", "changed"); }},
        {false, [&] { ReadFile(mFolder / "a"); }},
        {false, [&] { WriteFile(mFolder / "sub/b", "new"); }},
        {true, [&] { fs::rename(mFolder / "a", WorkPath("a")); }},
        {true, [&] { fs::rename(WorkPath("a"), mFolder / "a"); }},
        {true, [&] { fs::remove(mFolder / "a"); }},
        {true, [&] { fs::rename(mFolder, WorkPath("moved")); }},
    };
    for (const auto& change : changes) {
        change.second();
        EXPECT_EQ(Reports().contains(mFolder), change.first) << "change " << &change - changes;
    }
}

TEST_F(DirectoryMonitor, ReportsEachSpellingOfAFolderUntilThatSpellingIsStopped)
{
    Monitor(mFolder);
    fs::create_directory_symlink(mFolder, WorkPath("link"));
    // The link with its trailing slash leads to the same folder, but reports must carry the path
    // exactly as it was given to Monitor().
    Monitor(WorkPath("link/"));

    WriteFile(mFolder / "a", "");
    EXPECT_THAT(Reports(), ElementsAre(mFolder, WorkPath("link/")));

    WriteFile(mFolder / "b", "");
    // The change to b is made before the stop but not yet delivered, so stopping must also drop
    // reports that are still pending for that spelling.
    StopMonitoringDirectory(Wide(mFolder));
    EXPECT_THAT(Reports(), ElementsAre(WorkPath("link/")));

    WriteFile(mFolder / "c", "");
    EXPECT_THAT(Reports(), ElementsAre(WorkPath("link/")));
}

TEST_F(DirectoryMonitor, MonitoringAgainFollowsThePathToANewFolder)
{
    Monitor(mFolder);
    fs::rename(mFolder, WorkPath("old"));
    // The path now names a newly created folder, and monitoring must move there instead of staying
    // with the renamed one.
    Monitor(mFolder);
    // Discards what the rename reported, so the next check sees only the write into the old
    // folder.
    Reports();

    WriteFile(WorkPath("old/a"), "");
    EXPECT_THAT(Reports(), IsEmpty());
    WriteFile(mFolder / "a", "");
    EXPECT_THAT(Reports(), ElementsAre(mFolder));
}

TEST_F(DirectoryMonitor, ASafeSaveCountsWhenItCommits)
{
    Monitor(mFolder);
    tzacore::filesupport::SafeSave save(tzacore::filesupport::File(Wide(mFolder / "a")));

    ASSERT_FALSE(save.GetTempFile().Append("content"));
    // Filling the temporary file is not a change to the folder's content for listeners; only the
    // commit is.
    EXPECT_THAT(Reports(), IsEmpty());
    ASSERT_FALSE(save.Commit());
    EXPECT_THAT(Reports(), ElementsAre(mFolder));
}

TEST_F(DirectoryMonitor, HoldsNothingOfTheSystemWhileNoFolderIsMonitored)
{
    EXPECT_EQ(MonitorDirectory(Wide(mFolder)), std::errc::no_such_file_or_directory);
    EXPECT_EQ(MonitorDirectory(Wide(WriteFile(WorkPath("file"), ""))), std::errc::not_a_directory);
    // The two failed calls must not leave an inotify instance open.
    EXPECT_EQ(CountInotifyInstances(), 0u);

    Monitor(mFolder);
    Monitor(mFolder);
    EXPECT_EQ(CountInotifyInstances(), 1u);
    // Monitoring is not counted: one stop ends it although the folder was monitored twice.
    StopMonitoringDirectory(Wide(mFolder));
    EXPECT_EQ(CountInotifyInstances(), 0u);
}

} // namespace
} // namespace SV
