/*
 * Exercises FileBasedPresetHandler on real files in a scratch folder: listing, reading, saving,
 * overwriting, deleting and the placeholder preset. Most tests put files in place with Install(),
 * act through mHandler or the static read and write calls, then compare the names in the lists
 * with the names on disk. Two things are checked throughout: presets read from an unchanged file
 * are shared objects, and a save that fails or is refused leaves the folder as it was. Two tests
 * let threads and then whole processes compete for the same folder.
 */
#include "PresetFixture.h"

#include "Text.h"

#include "support/FullDisk.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Files.h>
#include <host/foundation/LogFile.h>
#include <host/foundation/SafeSave.h>

#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <thread>

namespace Ortiva {
namespace {

class UserPresets : public PresetFixture
{
protected:
    PresetList List() { return mHandler.GetUserPresets(mH264); }

    Result Save(const InterfaceRef<IPreset>& inPreset, const std::u16string& inName, bool inOverwrite = false)
    {
        // The fixed comment text differs from the empty comments of an installed file, so a test
        // can tell whether a save got through.
        return mHandler.SaveAsUserPreset(inPreset, inName, u"Comments", inOverwrite);
    }

    // Uses mUser, which the base class has set up by the time this member is constructed.
    FileBasedPresetHandler mHandler{Wide(mUser)};
};

TEST_F(UserPresets, AllReadersOfAnUnchangedFileShareOneObject)
{
    const fs::path file = Install(mUser / "Web.epr", mH264);
    fs::create_directory_symlink(mUser, WorkPath("link"));
    const auto first = Read(file);

    // The same file reached through a linked folder gives the same object, so sharing can't depend
    // on how the path is spelled.
    EXPECT_EQ(Read(WorkPath("link/Web.epr")), first);

    // The new name is as long as the old one and the time moves by a single microsecond, yet the
    // file must be read again. The object handed out earlier keeps its old name.
    EditFile(file, "Web", "Net", std::chrono::microseconds(1));
    EXPECT_THAT(Names({Read(file), first}), ElementsAre("Net", "Web"));

    fs::remove(file);
    EXPECT_FALSE(Read(file));
    EXPECT_FALSE(Read(""));
}

TEST_F(UserPresets, TheListHoldsTheModulesFilesWithTheExactExtension)
{
    // The extension is compared with its case, and files in subfolders are left out.
    for (const char* const name : {"A.epr", "Upper.EPR", "Other.txt", "sub/Nested.epr", "C.epr"})
        Install(mUser / name, mH264);
    Install(mUser / "B.epr", mF4V);

    EXPECT_THAT(Names(List()), ElementsAre("A", "C"));
    // A null module means no filter, so the F4V preset appears as well.
    EXPECT_THAT(Names(mHandler.GetUserPresets(nullptr)), ElementsAre("A", "B", "C"));
}

TEST_F(UserPresets, TheProxyListHoldsThePresetListsFilesAfterEveryChange)
{
    const fs::path web = Install(mUser / "Web.epr", mH264);
    for (const char* const copy : {"Web.epr.bak", ".Web.epr.swp", "Web.EPR"})
        fs::copy_file(web, mUser / copy);
    const auto expectBoth = [&](const std::vector<std::string>& inNames) {
        EXPECT_THAT(Names(List()), testing::ElementsAreArray(inNames));
        EXPECT_THAT(Names(mHandler.GetUserProxyPresets(mH264)), testing::ElementsAreArray(inNames));
    };
    expectBoth({"Web"});
    {
        // Until Commit() the new content exists only in the temporary file, which neither list may
        // show. The content is produced outside the user folder, so that nothing called Late.epr
        // appears there early.
        tzacore::filesupport::SafeSave inProgress(tzacore::filesupport::File(Wide(mUser / "Late.epr")));
        ASSERT_FALSE(inProgress.GetTempFile().Append(ReadFile(Install(WorkPath("Late.epr"), mH264))));
        expectBoth({"Web"});
        ASSERT_FALSE(inProgress.Commit());
    }
    expectBoth({"Late", "Web"});

    ASSERT_EQ(Save(MakePreset("", mH264), u"Second"), kResultOK);
    expectBoth({"Late", "Second", "Web"});
    // The list is sorted by name here, so index 0 is "Late". After the deletion, index 1 is "Web".
    ASSERT_EQ(mHandler.DeleteUserPreset(List().at(0)), kResultOK);
    expectBoth({"Second", "Web"});
    // Saving a listed preset under another name adds a file. Web.epr stays, and both lists go on
    // showing it.
    ASSERT_EQ(Save(List().at(1), u"Renamed"), kResultOK);
    expectBoth({"Renamed", "Second", "Web"});
}

TEST_F(UserPresets, ADamagedFileHidesNoOther)
{
    // A valid file is the model for the damaged ones: Cut.epr holds its first half, and the two
    // edited files each have one value that can't be parsed.
    const std::string good = ReadFile(Install(mUser / "Good.epr", mH264));
    WriteFile(mUser / "Empty.epr", "");
    WriteFile(mUser / "Binary.epr", std::string("\0\xFF\xFE", 3));
    WriteFile(mUser / "Cut.epr", good.substr(0, good.size() / 2));
    EditFile(Install(mUser / "BadNumber.epr", mH264), std::to_string(RQ::kFileTypeH264), "many");
    EditFile(Install(mUser / "BadCrop.epr", mH264), "0,0,0,0", "0,0");
    // A folder and a link without a target can carry the right extension too, and must be passed
    // over like a damaged file.
    fs::create_directory(mUser / "Folder.epr");
    fs::create_symlink("nowhere", mUser / "Dangling.epr");

    EXPECT_THAT(Names(List()), ElementsAre("Good"));
    EXPECT_THAT(Names(mHandler.GetUserProxyPresets(mH264)), ElementsAre("Good"));
}

TEST_F(UserPresets, AFileLargerThanAPresetCanBeIsRefusedAndTheLogSaysSoOnce)
{
    const std::string model = ReadFile(Install(mUser / "Large.epr", mH264));
    // Adds 1,048,576 spaces in front of the closing tag. The text stays well formed, so its size
    // is the only reason left to refuse it.
    WriteFile(mUser / "Large.epr",
              model.substr(0, model.rfind("</CorvelData>")) + std::string(1 << 20, ' ') + "</CorvelData>");

    EXPECT_FALSE(Read(mUser / "Large.epr"));
    EXPECT_THAT(List(), IsEmpty());
    EXPECT_THAT(mHandler.GetUserProxyPresets(mH264), IsEmpty());

    const std::string log = KOV::foundation::LogFile::GetInstance().GetFile().Read().value_or("");
    const std::string said = "The preset file " + (mUser / "Large.epr").string() + " is larger than a preset";
    // Equal first and last positions mean the message occurs at most once, though three calls met
    // the file. Both searches would also agree on npos, which the next check rules out.
    EXPECT_EQ(log.find(said), log.rfind(said));
    EXPECT_NE(log.find(said), log.npos);
}

TEST_F(UserPresets, APresetLargerThanAReaderTakesIsNotWrittenOverTheEarlierFile)
{
    const std::string before = ReadFile(Install(mUser / "A.epr", mH264));
    const auto preset = Read(mUser / "A.epr");
    // With a comment of 1,048,576 characters the preset would make a file that the reader refuses,
    // so the write has to fail before it replaces A.epr.
    preset->SetPresetComments(std::u16string(1 << 20, u'x'));

    EXPECT_EQ(FileBasedPresetHandler::WritePresetToFile(preset, Wide(mUser / "A.epr")),
              ZUL::kResultWriteFailed);
    EXPECT_EQ(ReadFile(mUser / "A.epr"), before);
    // Also shows that the failed write left no temporary file behind.
    EXPECT_THAT(FileNamesIn(mUser), ElementsAre("A.epr"));
}

TEST_F(UserPresets, ATakenNameIsRefusedUnlessOverwritingButThePresetIsRenamedAnyway)
{
    const std::string before = ReadFile(Install(mUser / "Taken.epr", mH264));
    const auto preset = MakePreset("New", mH264);

    // The refusal concerns only the file. The caller's object already carries the new name and
    // comments when the result comes back.
    EXPECT_EQ(Save(preset, u"Taken"), kResultPresetExists);
    EXPECT_EQ(ReadFile(mUser / "Taken.epr"), before);
    EXPECT_EQ(preset->GetPresetName(), u"Taken");
    EXPECT_EQ(preset->GetPresetComments(), u"Comments");

    EXPECT_EQ(Save(preset, u"Taken", /*inOverwrite=*/true), kResultOK);
    // Stops and starts the module, so the ID is compared with what a new run gets from the file.
    Restart();
    EXPECT_EQ(Read(mUser / "Taken.epr")->GetPresetID(), preset->GetPresetID());
}

TEST_F(UserPresets, AFileRewrittenAtTheSameTimeIsReadAgain)
{
    const fs::path file = Install(mUser / "Web.epr", mH264);
    const fs::file_time_type time = fs::last_write_time(file);
    const std::string text = ReadFile(file);
    const auto renamed = [&](std::string_view inName) {
        std::string renamed = text;
        return renamed.replace(renamed.find("Web"), 3, inName);
    };
    // This first read matters: it makes the module know the file before it is replaced.
    ASSERT_EQ(Read(file)->GetPresetName(), u"Web");

    // As another process saves: a new file of the same size takes the name.
    ASSERT_FALSE(tzacore::filesupport::File(Wide(file)).Write(renamed("Net")));
    // Puts the old time back. Size and modification time now both equal those of the first read,
    // so a comparison of these two alone would return the stale "Web".
    fs::last_write_time(file, time);
    EXPECT_EQ(Read(file)->GetPresetName(), u"Net");

    // Now the size grows by one character while the time is again the old one.
    WriteFile(file, renamed("Webs"));
    fs::last_write_time(file, time);
    EXPECT_EQ(Read(file)->GetPresetName(), u"Webs");
}

TEST_F(UserPresets, ASaveReplacesALinkAtItsNameAndNeverWritesThroughIt)
{
    const std::string victim = ReadFile(Install(WorkPath("outside/Victim.epr"), mF4V));
    fs::create_symlink(WorkPath("outside/Victim.epr"), mUser / "Web.epr");
    fs::create_symlink(WorkPath("outside/Missing.epr"), mUser / "Dangling.epr");

    // One link has a target and the other doesn't. A check that follows links would take the name
    // "Dangling" for free, but both must count as taken.
    for (const std::u16string name : {u"Web", u"Dangling"}) {
        EXPECT_EQ(Save(MakePreset("", mH264), name), kResultPresetExists);
        EXPECT_TRUE(fs::is_symlink(mUser / (name + u".epr")));
        EXPECT_EQ(Save(MakePreset("", mH264), name, /*inOverwrite=*/true), kResultOK);
        EXPECT_FALSE(fs::is_symlink(mUser / (name + u".epr")));
    }

    EXPECT_THAT(Names(List()), ElementsAre("Dangling", "Web"));
    EXPECT_EQ(ReadFile(WorkPath("outside/Victim.epr")), victim);
    // Missing.epr would appear here if a save had gone through the dangling link.
    EXPECT_THAT(FileNamesIn(WorkPath("outside")), ElementsAre("Victim.epr"));
}

TEST_F(UserPresets, ListsSavesAndReadsOnSeveralThreadsShareOneFolder)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20;
    for (const char* const name : {"A.epr", "B.epr", "Web.epr"})
        Install(mUser / name, mH264);
    // Holds every thread until all four have built their handlers, so that the rounds overlap.
    std::latch start(kThreads);
    const auto work = [&](int inThread) {
        FileBasedPresetHandler handler(Wide(mUser));
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            const PresetList listed = handler.GetUserPresets(mH264);
            // Other threads add files all the time, so only a lower bound holds: the three
            // installed files never leave the list.
            ASSERT_GE(listed.size(), 3u);
            EXPECT_GE(handler.GetUserProxyPresets(mH264).size(), 3u);
            EXPECT_EQ(Read(mUser / "Web.epr")->GetPresetName(), u"Web");
            // Gives each save a name of its own: thread 2 in round 5 writes T45, since 2 * 20 + 5
            // = 45. No save here may therefore find its name taken.
            const std::u16string own = u"T" + UTF8to16(std::to_string(inThread * kRounds + round));
            // Saves a clone because saving renames the preset it is given, and the listed object
            // may be shared with the other threads.
            EXPECT_EQ(handler.SaveAsUserPreset(listed[0]->Clone(), own, u"", /*inOverwrite=*/false),
                      kResultOK);
            EXPECT_EQ(handler.SaveAsUserPreset(MakePreset("", mH264), u"Shared", u"", /*inOverwrite=*/true),
                      kResultOK);
        }
    };

    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back(work, thread);
    // Destroying the jthreads joins them, so the counts below see a folder at rest.
    threads.clear();

    // A, B, Web and Shared make four, and 4 * 20 saves under own names make 80, so 84 files are
    // expected.
    EXPECT_EQ(List().size(), 4u + kThreads * kRounds);
    EXPECT_EQ(FileNamesIn(mUser).size(), 4u + kThreads * kRounds) << "no temporary file is left";
    EXPECT_EQ(Read(mUser / "Shared.epr")->GetPresetName(), u"Shared");
}

/// Each process starts the library by itself, and all save at once.
TEST(UserPresetsOfSeveralProcesses, OfSavesUnderOneNameExactlyOneWinsAndTheOthersWriteNothing)
{
    constexpr int kSavers = 6;
    const fs::path user = WorkPath("user");
    // The children report through the first pipe with one byte each. The second never carries
    // data: closing its write end is the signal to start.
    int ready[2];
    int start[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(start), 0);
    for (int saver = 0; saver < kSavers; ++saver) {
        if (fork() != 0)
            continue;
        // Each child inherits a copy of the write end. If one stayed open, the reads below would
        // never see the end of the pipe and the children would wait forever.
        close(start[1]);
        Initialize();
        FileBasedPresetHandler handler(Wide(user));
        const auto preset = ZUL::RequireInstance<Preset>(kKOVPresetClassID);
        char byte = 0;
        // read() returns 0 once the last write end is closed, which releases all savers together.
        const bool started = write(ready[1], &byte, 1) == 1 && read(start[0], &byte, 1) == 0;
        // The saver's number goes into the comments, so the file itself tells who wrote it.
        const Result result = handler.SaveAsUserPreset(preset, u"Shared", UTF8to16(std::to_string(saver)),
                                                       /*inOverwrite=*/false);
        constexpr int kRefused = 1;
        constexpr int kFailed = 2;
        constexpr int kWon = 10;
        // _exit() leaves without running the exit handlers and static destructors copied from the
        // parent. The status carries the outcome: 1 for refused, 2 for failed, and 10 plus the
        // number for the winner, so saver 3 reports 13.
        _exit(!started || (result != kResultOK && result != kResultPresetExists) ? kFailed
              : result == kResultPresetExists                                    ? kRefused
                                                                                 : kWon + saver);
    }
    // Waits for a byte from each child, so none is still starting up when the pipe is closed.
    for (int saver = 0; saver < kSavers; ++saver) {
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
    }
    close(start[1]);

    std::vector<int> outcomes;
    // wait() returns -1 when no child is left, which ends the loop. A child ended by a signal
    // counts as -1.
    for (int status = 0; wait(&status) > 0;)
        outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::ranges::sort(outcomes);
    ASSERT_EQ(outcomes.size(), std::size_t{kSavers});
    // After sorting, the winner's status is last because it is at least 10. The five before it
    // must all be 1, so a failed child (2), a crashed one (-1) or a second winner breaks the
    // comparison.
    EXPECT_EQ(std::vector(outcomes.begin(), outcomes.end() - 1), std::vector(kSavers - 1, 1)) << "refused";
    const int winner = outcomes.back() - 10;

    // The parent starts the module only now, after the forks, so no child inherits a running one.
    Initialize();
    EXPECT_THAT(FileNamesIn(user), ElementsAre("Shared.epr"));
    const PresetList saved = FileBasedPresetHandler(Wide(user)).GetUserPresets(nullptr);
    ASSERT_THAT(Names(saved), ElementsAre("Shared"));
    EXPECT_EQ(saved[0]->GetPresetComments(), UTF8to16(std::to_string(winner)));
    Terminate();
}

TEST_F(UserPresets, ANameCannotLeadOutOfTheUserFolder)
{
    using namespace std::string_literals;
    fs::create_directory(mUser / "sub");

    // The s suffix keeps the whole of "Cut\0Off" with its embedded null. Without it the name would
    // end at "Cut" and be an ordinary one.
    for (const std::u16string& name : {u""s, u"../Out"s, u"sub/In"s, Wide(WorkPath("Out")), u"Cut\0Off"s})
        EXPECT_EQ(Save(MakePreset("", mH264), name), kResultFileOpenFailed);

    EXPECT_THAT(FileNamesIn(WorkPath()), ElementsAre("user"));
    EXPECT_THAT(FileNamesIn(mUser), ElementsAre("sub"));
    EXPECT_THAT(FileNamesIn(mUser / "sub"), IsEmpty());
}

TEST_F(UserPresets, APresetSavedUnderASecondNameIsListedAndDeletedApartFromTheFirst)
{
    Install(mUser / "A.epr", mH264);
    // Hands over the very object that stood for A.epr. The file A.epr must still be listed as "A"
    // afterwards.
    ASSERT_EQ(Save(List().at(0), u"B"), kResultOK);

    const PresetList both = List();
    ASSERT_THAT(Names(both), ElementsAre("A", "B"));
    EXPECT_EQ(mHandler.DeleteUserPreset(both[0]), kResultOK);
    EXPECT_THAT(FileNamesIn(mUser), ElementsAre("B.epr"));
}

TEST_F(UserPresets, APresetWrittenToASecondFileNoLongerStandsForTheFirst)
{
    const auto preset = Read(Install(mUser / "A.epr", mH264));
    preset->SetPresetName(u"B");

    ASSERT_EQ(FileBasedPresetHandler::WritePresetToFile(preset, Wide(mUser / "B.epr")), kResultOK);

    EXPECT_THAT(Names(List()), ElementsAre("A", "B"));
    // The object now belongs to B.epr, the last file it was written to, and a read of that file
    // returns it. A.epr gets another object, named from its own text.
    EXPECT_EQ(Read(mUser / "B.epr"), preset);
}

TEST_F(UserPresets, ARefusedSaveDoesNotRenameTheListsEntry)
{
    Install(mUser / "A.epr", mH264);
    Install(mUser / "B.epr", mH264);

    // Saving can rename the preset it is given even when refused, so this makes sure that the next
    // list still shows "A".
    ASSERT_EQ(Save(List().at(0), u"B"), kResultPresetExists);

    EXPECT_THAT(Names(List()), ElementsAre("A", "B"));
}

TEST_F(UserPresets, AFullDiskFailsTheSaveAndKeepsTheEarlierFile)
{
    const std::string before = ReadFile(Install(mUser / "A.epr", mH264));
    const auto preset = List().at(0);
    {
        // Leaves room for half of the preset's text, so the write begins and then fails partway.
        // The limit ends with this block, before the folder is examined.
        const FullDisk disk(before.size() / 2);
        EXPECT_TRUE(Failed(Save(preset, u"A", /*inOverwrite=*/true)));
        EXPECT_TRUE(Failed(Save(preset, u"B")));
    }
    EXPECT_THAT(FileNamesIn(mUser), ElementsAre("A.epr"));
    EXPECT_EQ(ReadFile(mUser / "A.epr"), before);
    EXPECT_THAT(Names(List()), ElementsAre("A"));
    // The failed saves were given the text "Comments", but the list must show what the file holds.
    EXPECT_EQ(List().at(0)->GetPresetComments(), u"");
}

TEST_F(UserPresets, DeletingAPresetThatWasSavedUnderANewNameSparesItsOldFile)
{
    Install(mUser / "A.epr", mH264);
    const auto listed = List().at(0);

    // Tries both a copy and the listed object itself. After the save neither may still lead a
    // deletion to A.epr, and B.epr stays as well.
    for (const auto& preset : {listed->Clone(), listed}) {
        ASSERT_EQ(Save(preset, u"B", /*inOverwrite=*/true), kResultOK);
        EXPECT_EQ(mHandler.DeleteUserPreset(preset), kResultPresetNotDeleted);
    }
    EXPECT_THAT(FileNamesIn(mUser), ElementsAre("A.epr", "B.epr"));
}

TEST_F(UserPresets, OnlyAFileDirectlyInTheUserFolderIsDeleted)
{
    const auto preset = MakePreset("A", mH264);
    // This preset was never read from a file or written to one, so there is nothing to delete.
    EXPECT_EQ(mHandler.DeleteUserPreset(preset), kResultPresetNotDeleted);

    // A subfolder, a different folder, and a path that begins with the user folder but leaves it
    // through "..". The last would pass a plain comparison of prefixes.
    for (const fs::path& file : {mUser / "sub/A.epr", mSystem / "A.epr", mUser / "../A.epr"}) {
        preset->SetPresetFilePath(Wide(Install(file, mH264)));
        EXPECT_EQ(mHandler.DeleteUserPreset(preset), kResultPresetNotDeleted);
        EXPECT_TRUE(fs::exists(file));
    }

    preset->SetPresetFilePath(Wide(Install(mUser / "A.epr", mH264)));
    EXPECT_EQ(mHandler.DeleteUserPreset(preset), kResultOK);
    // The file is gone after the first deletion, so repeating it reports a failure.
    EXPECT_EQ(mHandler.DeleteUserPreset(preset), kResultPresetNotDeleted);
}

TEST_F(UserPresets, ADeletionThatFailsIsReported)
{
    // Not even root can delete from this folder.
    FileBasedPresetHandler handler(u"/proc/self");
    const auto preset = MakePreset("status", mH264);
    // The path lies directly in the handler's folder, so it is the deletion that fails and not the
    // check of the place.
    preset->SetPresetFilePath(u"/proc/self/status");

    EXPECT_EQ(handler.DeleteUserPreset(preset), kResultPresetNotDeleted);
}

TEST_F(UserPresets, ThePlaceholderIsCalledCustomAndKeepsCommentsThatItHas)
{
    EXPECT_FALSE(mHandler.GetPlaceHolderPreset());

    for (const std::u16string comments : {u"", u"Mine"}) {
        const auto preset = MakePreset("A", mH264);
        preset->SetPresetComments(comments);
        // The second round replaces the first placeholder without a request to overwrite.
        ASSERT_EQ(mHandler.SavePlaceHolderPreset(preset), kResultOK);
        Restart();

        // The preset was saved under the name "A"; the placeholder's own name takes its place.
        // Only empty comments are filled in the same way.
        EXPECT_EQ(mHandler.GetPlaceHolderPreset()->GetPresetName(), u"Custom");
        EXPECT_EQ(mHandler.GetPlaceHolderPreset()->GetPresetComments(),
                  comments.empty() ? u"Custom" : comments);
    }
    using namespace tzacore::filesupport;
    // The placeholder is kept in the preferences folder, outside the user folder that the handler
    // lists.
    EXPECT_TRUE(File(Dir::PrefDir(), u"Placeholder Preset.epr").Exists());
}

} // namespace
} // namespace Ortiva
