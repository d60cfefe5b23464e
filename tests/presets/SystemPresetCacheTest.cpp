/*
 * Checks the remembered system presets: the full lists from one walk over the folders, and the
 * proxy lists whose records live on in PresetCache.xml. Listing fills the records, stopping the
 * library writes them, and a later run uses them as long as a file's time is unchanged. Tests
 * therefore list, restart, and edit files or the cache while the library is stopped. Edits that
 * keep a file's time give it a new name inside, so the name in a proxy list tells whether the file
 * was opened or the record was used.
 */
#include "PresetFixture.h"

#include "Text.h"
#include "TimeStamps.h"

#include "support/FullDisk.h"

#include <host/foundation/Application.h>
#include <host/foundation/ClassFactory.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

using namespace std::chrono_literals;

std::size_t Occurrences(std::string_view inText, std::string_view inPart)
{
    std::size_t found = 0;
    // Moves on by one character after a hit, so overlapping occurrences count as well.
    for (std::size_t at = inText.find(inPart); at != inText.npos; at = inText.find(inPart, at + 1))
        ++found;
    return found;
}

class SystemPresets : public PresetFixture
{
protected:
    // The cache file counts only for the language it was written in, so the tests begin with a
    // fixed one.
    SystemPresets() { SetLanguage("en_US"); }

    static void SetLanguage(const char* inLanguage) { setenv("LC_ALL", inLanguage, /*overwrite=*/1); }

    static PresetList List(const fs::path& inFolder, const ModuleRef& inModule)
    {
        // Although inRecursive is false, the presets of subfolders are listed too when the system
        // cache is used, except in the editor.
        return FileBasedPresetHandler::GetPresets(inModule, Wide(inFolder), nullptr, PresetType::kSystem,
                                                  /*inRecursive=*/false, /*inUseSystemCache=*/true);
    }

    ProxyPresetList ProxiesOf(const fs::path& inFolder) const
    {
        // Unlike List, this answers only with presets that lie directly in the folder.
        return FileBasedPresetHandler::GetPresetProxyList(mH264, Wide(inFolder), nullptr, PresetType::kSystem,
                                                          /*inRecursive=*/false, /*inUseSystemCache=*/true);
    }

    ProxyPresetList Proxies() const { return ProxiesOf(mSystem); }

    /// Puts the presets "One" and "Two" into PresetCache.xml, and then renames them to "One, read" and
    /// "Two, read" without changing their times. So a proxy list shows which files were opened.
    void CacheTwoPresets() const
    {
        Install(mSystem / "One.epr", mH264);
        Install(mSystem / "Two.epr", mH264);
        // The listing creates the records and the stop inside Restart() writes them, so both have
        // to come before the edits.
        Proxies();
        Restart();
        EditFile(mSystem / "One.epr", "One", "One, read", 0s);
        EditFile(mSystem / "Two.epr", "Two", "Two, read", 0s);
    }

    const fs::path mPreferences = UTF16to8(tzacore::filesupport::Dir::PrefDir().FullPath());
    const fs::path mCacheFile = mPreferences / "PresetCache.xml";
};

TEST_F(SystemPresets, OneBreadthFirstWalkAnswersForEveryModule)
{
    for (const char* const name : {"a/deep/Third.epr", "b/Second.epr", "First.epr"})
        Install(mSystem / name, mH264);
    Install(mSystem / "a/Other.epr", mF4V);

    // A depth-first walk would give First, Third, Second, because a/deep comes before b.
    EXPECT_THAT(Names(List(mSystem, mH264)), ElementsAre("First", "Second", "Third"));
    // The folder does hold Second.epr, but that preset has already been listed under mSystem.
    EXPECT_THAT(List(mSystem / "b", mH264), IsEmpty());

    fs::remove_all(mSystem);
    Install(mSystem / "Late.epr", mF4V);
    // The first walk was made for H.264, yet it also answers for F4V: "Other" is listed without
    // its file, and "Late" came too late to be seen.
    EXPECT_THAT(Names(List(mSystem, mF4V)), ElementsAre("Other"));
    EXPECT_THAT(List(mSystem, FindModule(RQ::kExporterClassHost, RQ::kFileTypeWave)), IsEmpty());
    EXPECT_THROW(List(mSystem, nullptr), ZUL::NullInterfaceException);
}

TEST_F(SystemPresets, TheEditorDoesNotLookIntoSubfolders)
{
    Install(mSystem / "Top.epr", mH264);
    Install(mSystem / "sub/Nested.epr", mH264);

    // The type holds beyond this test and is set back below. A failing EXPECT still reaches that
    // line, where an ASSERT would return first.
    QNT::SetApplicationType(QNT::ApplicationType::kEditor);
    EXPECT_THAT(Names(List(mSystem, mH264)), ElementsAre("Top"));
    QNT::SetApplicationType(QNT::ApplicationType::kEncoder);
}

TEST_F(SystemPresets, AWalkEntersEachFolderOnceHoweverItIsLinked)
{
    Install(mSystem / "Top.epr", mH264);
    Install(mSystem / "sub/Nested.epr", mH264);
    // One link leads back to the root and makes a loop, the other gives "sub" a second name.
    // Following them blindly would never end, or would list "Nested" twice.
    fs::create_directory_symlink(mSystem, mSystem / "sub/up");
    fs::create_directory_symlink("sub", mSystem / "twin");

    EXPECT_THAT(Names(List(mSystem, mH264)), ElementsAre("Top", "Nested"));
}

TEST_F(SystemPresets, SavingOneAsAUserPresetLeavesTheSystemListsAsTheyWere)
{
    Install(mSystem / "Web.epr", mH264);
    FileBasedPresetHandler handler(Wide(mUser));
    // Fills the proxy records first, so that the save below has something it could disturb.
    Proxies();

    // The object being saved is the one that the system list holds, so renaming it in place would
    // turn "Web" into "Mine" there.
    ASSERT_EQ(handler.SaveAsUserPreset(List(mSystem, mH264).at(0), u"Mine", u"", /*inOverwrite=*/false),
              kResultOK);

    EXPECT_THAT(Names(handler.GetUserPresets(mH264)), ElementsAre("Mine"));
    EXPECT_THAT(Names(List(mSystem, mH264)), ElementsAre("Web"));
    EXPECT_EQ(Proxies().at(0)->GetPresetName(), u"Web");
    // The user handler refuses to delete a preset that comes from a system folder.
    EXPECT_EQ(handler.DeleteUserPreset(List(mSystem, mH264).at(0)), kResultPresetNotDeleted);
}

TEST_F(SystemPresets, ProxiesComeBackFromTheCacheFileUnchanged)
{
    const auto factsOf = [](const ProxyPreset& inProxy) {
        return std::tuple(inProxy.GetPresetName(), inProxy.GetUniqueID(), inProxy.GetExporterClassID(),
                          inProxy.GetExporterFileType(), inProxy.GetPresetFilePath(),
                          inProxy.GetCachedTimeStamp());
    };
    // The name has markup characters, letters outside ASCII and a byte that is not valid UTF-8.
    // The path has to survive the change to UTF-16 and the XML file and still name the same file.
    const fs::path file = Install(mSystem / "<Größe> \xFF.epr", mH264);
    Install(mSystem / "Other.epr", mF4V);
    Install(mSystem / "sub/Nested.epr", mH264);
    const ProxyPresetList scanned = Proxies();
    // Only one of the three: "Other" belongs to another module and "Nested" lies in a subfolder.
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0].GetPresetFilePath(), Wide(file));
    EXPECT_EQ(scanned[0].GetUniqueID(), Read(file)->GetPresetID());

    // Spoils the first tag but keeps the time. A proxy list that opened the file could not give
    // the same facts again.
    Restart([&] { EditFile(file, "<", "damaged, but never opened", 0s); });

    EXPECT_EQ(factsOf(Proxies().at(0)), factsOf(scanned[0]));
}

TEST_F(SystemPresets, EachProxyListReadsOnlyTheNewAndTheNewerFilesAndDropsTheGone)
{
    CacheTwoPresets();
    // Changes no text and moves the time by one microsecond, the smallest step a time stamp holds.
    EditFile(mSystem / "Two.epr", "", "", 1us);
    Install(mSystem / "New.epr", mH264);
    // "One" still has its old name, so its file was not opened, whereas the touched "Two" was.
    EXPECT_THAT(Names(Proxies()), ElementsAre("New", "One", "Two, read"));

    fs::remove(mSystem / "One.epr");
    EditFile(mSystem / "New.epr", "New", "New, read", 1us);
    EXPECT_THAT(Names(Proxies()), ElementsAre("New, read", "Two, read"));
}

TEST_F(SystemPresets, TheCacheFileHoldsEachFolderOnceAndOnlyWhatExists)
{
    Install(mSystem / "Kept.epr", mH264);
    Install(WorkPath("other/Lost.epr"), mH264);
    Install(WorkPath("other/Gone.epr"), mH264);
    Install(WorkPath("vanished/Vanished.epr"), mH264);
    fs::create_directory_symlink(mSystem, WorkPath("link"));
    // The first three spell the same folder in different ways, and each still has to find the one
    // preset.
    for (const fs::path& folder :
         {mSystem, WorkPath("link"), mSystem / "./", WorkPath("other"), WorkPath("vanished")})
        EXPECT_EQ(ProxiesOf(folder).size(), folder.filename() == "other" ? 2u : 1u) << folder;
    // The files go while the library is stopped, after it has written their records, so the next
    // run loads records of files that no longer exist.
    Restart([&] {
        fs::remove(WorkPath("other/Gone.epr"));
        fs::remove_all(WorkPath("vanished"));
    });

    // Asks for the folder by its link, and by doing so loads the stored records; the restart that
    // follows writes the remaining ones.
    EXPECT_THAT(Names(ProxiesOf(WorkPath("link"))), ElementsAre("Kept"));
    Restart();

    const auto count = [cache = ReadFile(mCacheFile)](std::string_view inText) {
        return Occurrences(cache, inText);
    };
    // Two folders are left, mSystem and "other", with one preset each.
    EXPECT_EQ(count("<DirectoryPath"), 2u);
    EXPECT_EQ(count("<PresetPath"), 2u);
    EXPECT_EQ(count((mSystem / "Kept.epr").string()), 1u);
    EXPECT_EQ(count(WorkPath("other/Lost.epr").string()), 1u);
}

TEST_F(SystemPresets, AStoredFolderUnderSeveralSpellingsKeepsOneRecordOfEachOfItsFiles)
{
    const fs::path file = Install(mSystem / "Kept.epr", mH264);
    fs::create_directory_symlink(mSystem, WorkPath("link"));
    fs::create_directory(WorkPath("empty"));
    ProxiesOf(mSystem);
    Restart([&] {
        // The record as written, stored again under other spellings of its folder, and once in a folder that
        // is not its file's.
        const std::string written = ReadFile(mCacheFile);
        const std::size_t begin = written.find("\t\t<Key");
        const std::string_view end = "\t\t</Key>\n";
        // Cuts out the whole record of the file, from its indented opening tag to the end of the
        // line with its closing tag.
        const std::string record = written.substr(begin, written.find(end, begin) + end.size() - begin);
        // Puts another path into a copy of the record and wraps it in a folder entry of its own,
        // in the layout that the library writes.
        const auto folderNode = [&](int inIndex, const std::string& inFolder, const fs::path& inFile) {
            std::string node = record;
            node.replace(node.find(file.string()), file.string().size(), inFile.string());
            return "\t<Key kind=\"group\" index=\"" + std::to_string(inIndex) +
                   "\">\n\t\t<DirectoryPath kind=\"string\">" + inFolder + "</DirectoryPath>\n" + node +
                   "\t</Key>\n";
        };
        // Keeps the head of the file up to the first folder, and replaces that folder with three
        // entries. The first two reach Kept.epr by other spellings; the third names a file that
        // does not exist.
        WriteFile(mCacheFile, written.substr(0, written.find("\t<Key")) +
                                  folderNode(0, mSystem.string() + "/", mSystem.string() + "/./Kept.epr") +
                                  folderNode(1, WorkPath("link").string(), WorkPath("link/Kept.epr")) +
                                  folderNode(2, mSystem.string() + "/.", WorkPath("empty/Kept.epr")) +
                                  "</CorvelData>\n");
        // The time stays the same, so "Kept, read" would appear only if the merged record were no
        // longer trusted.
        EditFile(file, "Kept", "Kept, read", 0s);
    });

    // Loads the stored records without asking for their folder.
    EXPECT_THAT(ProxiesOf(WorkPath("empty")), IsEmpty());
    Restart();

    const auto count = [cache = ReadFile(mCacheFile)](std::string_view inText) {
        return Occurrences(cache, inText);
    };
    EXPECT_EQ(count("<DirectoryPath"), 1u);
    EXPECT_EQ(count("<PresetPath"), 1u);
    // With the brackets the whole element has to match, so a path that still has "/./" in it would
    // not count.
    EXPECT_EQ(count(">" + file.string() + "<"), 1u);
    // The record is still current: its file is not opened.
    EXPECT_THAT(Names(ProxiesOf(WorkPath("link"))), ElementsAre("Kept"));
}

TEST_F(SystemPresets, TheCacheFileIsWrittenOnlyWhenItsRecordsChanged)
{
    CacheTwoPresets();
    const auto written = [&] { return tzacore::filesupport::File(Wide(mCacheFile)).Version(); };
    const auto before = written();
    // Without a cache file both values would be empty and equal, and the comparison below would
    // prove nothing.
    ASSERT_TRUE(before);

    // Neither reading a preset by itself nor listing unchanged files alters a record, so neither
    // of the two stops may write the file.
    EXPECT_TRUE(Read(mSystem / "One.epr"));
    Restart();
    EXPECT_EQ(Proxies().size(), 2u);
    Restart();
    EXPECT_EQ(written(), before);

    // A new file adds a record, and the next stop has to write.
    Install(mSystem / "Three.epr", mH264);
    EXPECT_EQ(Proxies().size(), 3u);
    Restart();
    EXPECT_NE(written(), before);
}

TEST_F(SystemPresets, AFilePutBackWithAnEarlierTimeIsReadAgain)
{
    CacheTwoPresets();
    // Copying a backup into place can set a file's time back. A test for newer files alone would
    // keep the outdated record.
    EditFile(mSystem / "Two.epr", "", "", -1h);

    EXPECT_THAT(Names(Proxies()), ElementsAre("One", "Two, read"));
}

TEST_F(SystemPresets, AProxyReadsItsPresetWhenAskedAndTriesAgainAfterAFailure)
{
    CacheTwoPresets();
    ProxyPreset proxy = Proxies().at(0);
    // Copied before the preset is read, so the copy has nothing loaded yet.
    ProxyPreset copy = proxy;

    fs::rename(mSystem, WorkPath("away"));
    EXPECT_FALSE(proxy.GetPreset());
    fs::rename(WorkPath("away"), mSystem);
    // The failure was not remembered: the file is opened now, which the new name shows.
    EXPECT_EQ(proxy->GetPresetName(), u"One, read");

    fs::remove_all(mSystem);
    // The first proxy keeps the preset it has read and no longer needs the file. Its copy still
    // has to read, and cannot.
    EXPECT_TRUE(proxy.GetPreset());
    EXPECT_FALSE(copy.GetPreset());
}

TEST_F(SystemPresets, TheCacheFileOfAnotherLanguageIsIgnored)
{
    CacheTwoPresets();
    // The language changes after the stop, so the file on disk is still the one written for en_US.
    Restart([] { SetLanguage("de_DE"); });

    EXPECT_THAT(Names(Proxies()), ElementsAre("One, read", "Two, read"));
}

TEST_F(SystemPresets, ADamagedRecordOfTheCacheFileCostsOnlyThatRecord)
{
    CacheTwoPresets();
    const std::string good = ReadFile(mCacheFile);
    // The first proxy is "One", so the damages that replace this text hit the record of "One".
    const std::string time = UTF16to8(TimeStampToText(Proxies().at(0).GetCachedTimeStamp()));
    const std::pair<std::string, std::string> damages[] = {
        {time, "not-a-date-time"},
        {time, "2999-02-31T00:00:00"},
        {time, ""},
        {std::to_string(RQ::kFileTypeH264), "many"},
    };
    for (const auto& damage : damages) {
        // The good text is written anew for each damage, so damages do not add up. It happens
        // after the stop, which could otherwise write over it.
        Restart([&] { EditFile(WriteFile(mCacheFile, good), damage.first, damage.second); });
        // "One" is read again from its file, while the name of "Two" still comes from its record.
        EXPECT_THAT(Names(Proxies()), ElementsAre("One, read", "Two")) << damage.second;
    }
}

TEST_F(SystemPresets, ACacheFileThatIsCutShortOrHasADamagedFolderIsRebuilt)
{
    CacheTwoPresets();
    const std::string good = ReadFile(mCacheFile);

    // Changes the kind of the first folder entry, so both records inside it are lost.
    Restart([&] { EditFile(mCacheFile, "group", "bool"); });
    EXPECT_THAT(Names(Proxies()), ElementsAre("One, read", "Two, read"));

    // Ten characters are fewer than the closing tag of the root has. The records are still
    // complete in the text, but the file as a whole is no longer well-formed and is dropped.
    Restart([&] { WriteFile(mCacheFile, good.substr(0, good.size() - 10)); });
    EXPECT_THAT(Names(Proxies()), ElementsAre("One, read", "Two, read"));
}

TEST_F(SystemPresets, AFullDiskKeepsTheEarlierCacheFileAndItsLanguage)
{
    CacheTwoPresets();
    const std::string before = ReadFile(mCacheFile);
    Restart([] { SetLanguage("de_DE"); });
    // The records of en_US do not count now, so this makes new ones, and the next stop has
    // something to write.
    Proxies();
    {
        // Half the size of the earlier cache file: too little for a new one, so its writing has to
        // fail.
        const FullDisk roomForThePreferences(before.size() / 2);
        Restart([] { SetLanguage("en_US"); });
    }
    EXPECT_EQ(ReadFile(mCacheFile), before);
    // The failed attempt leaves no partial file behind.
    EXPECT_THAT(FileNamesIn(mPreferences), ElementsAre("Preferences.txt", "PresetCache.xml"));
    // The old names show that the earlier file was loaded, and that it still counts as written for
    // en_US.
    EXPECT_THAT(Names(Proxies()), ElementsAre("One", "Two"));
}

TEST_F(SystemPresets, TheLibraryStopsEvenWhenTheCacheFileHasNoWriter)
{
    Proxies();
    // From here on, asking for a writer yields null. The listing above made records, so the stop
    // does try to write.
    ZUL::ClassFactory::RegisterZULClass(CV::kXMLFileWriterClassID, {}, {}, [] { return nullptr; });

    Restart();

    EXPECT_FALSE(fs::exists(mCacheFile));
}

TEST(TimeStamps, AreWrittenInTheExtendedISOFormAndReadBack)
{
    constexpr TimeStamp kMorning = std::chrono::sys_days(2011y / 4 / 12) + 8h + 30min;
    // Whole seconds are written without a fraction, others with six digits. One microsecond before
    // 1970 has to round down to the previous day; cutting toward zero would give 1970-01-01 and a
    // negative fraction.
    const std::pair<TimeStamp, std::u16string_view> cases[] = {
        {kMorning, u"2011-04-12T08:30:00"},
        {kMorning + 2500us, u"2011-04-12T08:30:00.002500"},
        {TimeStamp(-1us), u"1969-12-31T23:59:59.999999"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(TimeStampToText(time), text);
        EXPECT_EQ(TextToTimeStamp(text), time);
    }
    // The text for "no time" does not read back as a time, so a record without one cannot pass for
    // a dated record.
    EXPECT_FALSE(TextToTimeStamp(TimeStampToText(kNoTimeStamp)));
    // An hour count far out of range has to be refused and not carried into the date or allowed to
    // overflow.
    EXPECT_FALSE(TextToTimeStamp(u"2011-04-12T999999999999:0:0"));
}

} // namespace
} // namespace Ortiva
