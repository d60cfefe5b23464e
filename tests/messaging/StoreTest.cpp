/*
 * Tests the installer file as a store of targets: RVXConnector turns its domains into target
 * records, and RVXSession lists and changes single values in it. Most tests write a whole file,
 * act through a connector or an opened session, and compare the records, the error codes or the
 * exact text left on disk. A connector keeps what it loaded until it is refreshed, and a session
 * answers from the version its last listing of domains saw, so the order of writes and calls
 * matters throughout.
 */
#include "Network.h"

#include "targets/DefaultConnector.h"
#include "targets/RVXConnector.h"
#include "targets/RVXInitLists.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

using Names = RVXSession::Names;

// Replaces the installer file and reads it with a new connector, so nothing carries over from an
// earlier call. Results read "specifier=path", in the order of the target list.
Names pathsIn(const std::string& inInstallerFile)
{
    WriteInstallerFile(inInstallerFile);
    Names paths;
    for (const RWConnectorAppInfo& record : RVXConnector("kov").getTargetList()->getAll())
        paths.push_back(concat(record.specifier, '=', record.path));
    return paths;
}

// Moves the file's time an hour ahead, so that a check by modification time sees a change even if
// two writes fall within the same tick of the file system's clock.
void installLater(const std::string& inInstallerFile)
{
    const fs::path file = WriteInstallerFile(inInstallerFile);
    fs::last_write_time(file, fs::last_write_time(file) + 1h);
}

TEST(Store, FillsEveryFieldOfARecord)
{
    // Mixes CRLF and LF line ends, blanks around a key and its value, and a value with its own
    // '=', which is split at the first one: Path becomes "/opt/a=b". The foreign domain and the
    // one without a path must give no record.
    WriteInstallerFile(
        "# A comment\r\n[/vantrel/relaywire/domain]\r\n ProductCode = App-1.0 \r\nPath=/opt/a=b\n"
        "BundleIdentifier=id\nDisplayName=Name\nRelaywireVersion=1.5\nAllowMultipleInstances=true\n"
        "IsShellTool=true\nSupportsLXBN=true\nMessageAuthentication=TRUE\nMessageDigest=false\n"
        "ExecutableBasename=base\nExecutableExtensionWin=ext\nQDVDictionary=dictionary\n"
        "DeveloperInstallPath=/dev\nUnknown=ignored\n;RedirectTo=commented\n"
        "[/other/domain]\nSpecifier=foreign\nPath=/opt/foreign\n[/vantrel/relaywire/no-path]\n");
    // Two fields differ from what the file seems to say: windowClassName has no key there and is
    // the name part of App-1.0, and messageAuthentication stays false because "TRUE" is not the
    // exact word "true".
    const StoredAppInfo expected{.specifier = "app-1.0",
                                 .path = "/opt/a=b",
                                 .windowClassName = "app",
                                 .bundleIdentifier = "id",
                                 .displayName = "Name",
                                 .relaywireVersion = 1.5,
                                 .allowMultipleInstances = true,
                                 .isShellTool = true,
                                 .supportsLXBN = true,
                                 .messageAuthentication = false,
                                 .messageDigest = false,
                                 .executableBasename = "base",
                                 .executableExtension = "ext",
                                 .qdvDictionary = "dictionary",
                                 .developerInstallPath = "/dev"};
    EXPECT_TRUE(RVXConnector("kov").getTargetList()->getAll() == std::vector<RWConnectorAppInfo>{{expected}});
}

TEST(Store, FindsPathsThroughThePayloadsCodes)
{
    // Codes are followed from RelaywireCode through RelaywireCode1 upward until one is missing or
    // empty. There is no RelaywireCode2, so c-1 is not reached, and the empty first code hides
    // d-1. The install folder is ZRPConfigPath without its last two parts:
    // /opt/product/config/file.xml gives /opt/product.
    std::string file =
        "[{product}]\nZRPConfigPath=/opt/product/config/file.xml\nRelaywireCode=/vantrel/relaywire/A-1\n"
        "RelaywireCode1=/vantrel/relaywire/b-1\nRelaywireCode3=/vantrel/relaywire/c-1\n"
        "[{empty code}]\nZRPConfigPath=/opt\nRelaywireCode=\nRelaywireCode1=/vantrel/relaywire/d-1\n"
        "[{no path}]\nRelaywireCode=/vantrel/relaywire/e-1\n";
    // These domains have no Path, so a path in the result can come from nowhere but a payload.
    for (const std::string name : {"a", "b", "c", "d", "e"})
        file += "[/vantrel/relaywire/" + name + "-1]\nExecutableBasename=" + name + '\n';
    EXPECT_EQ(pathsIn(file), (Names{"a-1=/opt/product/a.exe", "b-1=/opt/product/b.exe"}));

    // With no extension given, a shell tool gets .bat where the targets above got .exe.
    const RWConnectorAppInfo tool{
        {.isShellTool = true, .executableBasename = "tool", .executableExtension = {}}};
    EXPECT_EQ(derivePayloadPath(tool, "/opt/product"), "/opt/product/tool.bat");
}

TEST(Store, FollowsRedirectsToTheirEndOrRoundOneCycle)
{
    // RedirectTo is appended to the text of TargetSection, so it falls into the domain that
    // section opened.
    const auto redirect = [](const char* inFrom, const char* inPath, const std::string& inTo) {
        return TargetSection(inFrom, inPath) + "RedirectTo=" + inTo + '\n';
    };
    // a-1 goes through b-1 to c-1 and takes /c, and b-1 gives up its own /b for it. A redirect to
    // a missing target leaves the path empty even though d-1 has one. In the cycle of e-1 and f-1
    // both end at /f, the one path it holds.
    EXPECT_EQ(pathsIn(redirect("a-1", "", "b-1") + redirect("b-1", "/b", "c-1") + TargetSection("c-1", "/c") +
                      redirect("d-1", "/d", "missing-1") + redirect("e-1", "", "f-1") +
                      redirect("f-1", "/f", "e-1")),
              (Names{"a-1=/c", "b-1=/c", "c-1=/c", "d-1=", "e-1=/f", "f-1=/f"}));
}

TEST(Store, TakesOnlyAnAddressOfTheMakersHostsForAPath)
{
    const std::string home = HOME_DOMAIN;
    // A host below the home domain is accepted at any depth, also with a path, a query or a user
    // name before '@'. The address then serves as the path unchanged.
    for (const std::string& address :
         {"https://app." + home, "https://a.b." + home + "/p?q", "https://me@app." + home})
        EXPECT_EQ(pathsIn("[/vantrel/relaywire/web-1]\nExecutableBasename=" + address),
                  Names{"web-1=" + address});
    // The scheme has to be https, and the host itself has to end in a dot and the home domain. The
    // bare domain fails, as does the domain's text after '?', '#', a backslash or '/', or before
    // '@', where it is not the end of the host.
    for (const std::string& address :
         {"http://app." + home, "https://" + home, "https://evil" + home, "https://evil.test?." + home,
          "https://evil.test#." + home, "https://evil.test\\." + home, "https://evil.test/." + home,
          "https://app." + home + "@evil.test", "https://app." + home + ".evil.test"})
        EXPECT_EQ(validateHomeUrl(address), "") << address;
}

ISOLATED_TEST(Store, IsTheFirstFileInTheConfigurationFolders)
{
    // No folder "first" is created, so the search passes over it. It stops at "second" and does
    // not add the targets of "third".
    for (const std::string folder : {"second", "third"})
        WriteFile(WorkPath(folder) / "Vantrel/installer.ini", TargetSection(folder + "-1"));
    setenv(
        "XDG_CONFIG_DIRS",
        concat(WorkPath("first").native(), ':', WorkPath("second").native(), ':', WorkPath("third").native())
            .c_str(),
        /*overwrite=*/1);
    EXPECT_EQ(RVXConnector("kov").getTargetSpecifier(0), "second-1");
}

TEST(Store, IsEmptyWithoutAFileAndLoadedAgainOnceItChanges)
{
    RVXConnector connector("kov");
    // A missing file makes refresh return false, yet the connector then counts as loaded, with an
    // empty list.
    EXPECT_FALSE(connector.refresh(/*inForce=*/true));
    EXPECT_TRUE(connector.isLoaded());
    EXPECT_EQ(connector.getTargetCount(), 0);
    EXPECT_FALSE(connector.refresh(/*inForce=*/false));

    installLater(TargetSection("app-1"));
    // The count stays at 0 until a refresh, while getLastModTime already gives the new file's
    // time, which installLater put in the future.
    EXPECT_EQ(connector.getTargetCount(), 0);
    EXPECT_GT(connector.getLastModTime(), os::nowSeconds());
    EXPECT_TRUE(connector.refresh(/*inForce=*/false));
    EXPECT_EQ(connector.getTargetCount(), 1);
}

ISOLATED_TEST(Store, IsLookedAtByPumpingOnceAMinute)
{
    const Network network;
    // The first pump has to run before the target is installed, because it uses up this minute's
    // look at the file. The second one then finds nothing new to load.
    Relaywire::pump();
    installLater(TargetSection("app-1"));
    Relaywire::pump();
    EXPECT_EQ(Relaywire::getTargetCount(), 0);

    // Moves the clock of the os layer, so the test need not wait a real minute.
    os::advanceClock(60s);
    Relaywire::pump();
    EXPECT_EQ(Relaywire::getTargetSpecifier(0), "app-1");
}

TEST(Store, ChangesOneValueAndKeepsTheRestOfItsFile)
{
    const fs::path file = WriteInstallerFile("# kept\n[one]\nkey=old\nother=1\n[two]\nkey=2\n");
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    constexpr DomainType kType = DomainType::kTechnology;
    // The old line is removed and the new one goes to the end of its domain, so key=new ends up
    // after other=1.
    EXPECT_EQ(session.setValue(kType, "one", "key", "new"), 0);
    // A domain that does not exist yet is added at the end of the file.
    EXPECT_EQ(session.setValue(kType, "three", "key", "3"), 0);
    // Removing the last key leaves the empty [two] header standing, and a second removal reports
    // kNotFound.
    EXPECT_EQ(session.removeValue(kType, "two", "key"), 0);
    EXPECT_EQ(session.removeValue(kType, "two", "key"), StoreError::kNotFound);
    // A line break in a value is refused, as its second line would be read as the header of a new
    // domain.
    EXPECT_NE(session.setValue(kType, "one", "key", "x\n[injected]"), 0);
    EXPECT_EQ(session.setValue(DomainType::kInstaller, "one", "key", "x"), StoreError::kNotSupported);
    // Comparing the whole text also shows that the refused calls wrote nothing.
    EXPECT_EQ(ReadFile(file), "# kept\n[one]\nother=1\nkey=new\n[two]\n[three]\nkey=3\n");
}

TEST(Store, MovesAChangedValueToTheEndOfTheLastPartOfItsDomain)
{
    // The domain one has two parts, each with a key. Setting the key removes both old lines and
    // writes key=3 at the end of the second part, after its blank line and before [three].
    const fs::path file = WriteInstallerFile("[one]\nkey=1\n[two]\n[one]\nkey=2\nx=1\n\n[three]\n");
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    constexpr DomainType kType = DomainType::kTechnology;
    EXPECT_EQ(session.setValue(kType, "one", "key", "3"), 0);
    EXPECT_EQ(ReadFile(file), "[one]\n[two]\n[one]\nx=1\n\nkey=3\n[three]\n");
    // The two parts are listed as one domain, in file order.
    EXPECT_EQ(session.listKeys(kType, "one").value, (Names{"x", "key"}));
    EXPECT_EQ(session.getValue(kType, "one", "key").value, "3");
}

TEST(Store, KeepsRunsOfBlankLinesAndCommentsWhereTheyStandAroundAChange)
{
    // Only the lines of the changed keys go. The blank line before key=old and the two after it
    // become a run of three, and the new values follow that run instead of closing it up.
    const fs::path file = WriteInstallerFile("\n# top\n[one]\n\n; c\n\nkey=old\n\n\n[two]\n#x\n\nkey=2\n\n");
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    constexpr DomainType kType = DomainType::kTechnology;
    EXPECT_EQ(session.setValue(kType, "one", "key", "new"), 0);
    EXPECT_EQ(session.setValue(kType, "one", "more", "1"), 0);
    EXPECT_EQ(session.removeValue(kType, "two", "key"), 0);
    EXPECT_EQ(ReadFile(file), "\n# top\n[one]\n\n; c\n\n\n\nkey=new\nmore=1\n[two]\n#x\n\n\n");
}

TEST(Store, SavesThroughNoLinkAndReplacesOneAtItsName)
{
    const fs::path file = WriteInstallerFile("[one]\nkey=old\n");
    // Narrows the rights first, to show that a save carries them over to the file it leaves.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path outside = WriteFile(WorkPath("outside"), "untouched");
    // Puts a link at a name made of the file's name and this thread's ID. A save that wrote
    // through it would change the file outside.
    fs::create_symlink(outside, file.native() + '.' + std::to_string(gettid()));
    // A leftover temporary file with a name of this form is cleared away by the next save.
    const fs::path abandoned = WriteFile(file.parent_path() / ".installer.ini.0123456789abcdef.tmp", "");

    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    EXPECT_EQ(session.setValue(DomainType::kTechnology, "one", "key", "new"), 0);
    EXPECT_EQ(ReadFile(file), "[one]\nkey=new\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(abandoned));

    fs::remove(file);
    // With a link at the store's own name, the save reads the old text through it and then puts a
    // regular file in its place. The text "untouched" therefore heads the new file, while the
    // link's target keeps its content.
    fs::create_symlink(outside, file);
    EXPECT_EQ(session.setValue(DomainType::kTechnology, "one", "key", "newer"), 0);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(outside), "untouched");
    EXPECT_EQ(ReadFile(file), "untouched\n[one]\nkey=newer\n");
}

TEST(Store, RefusesAFifoAtItsNameWithoutWaitingForAWriter)
{
    const fs::path file = WriteInstallerFile("");
    fs::remove(file);
    // Opening a FIFO to read normally blocks until a writer comes, so a regression here would show
    // as a hang. Unlike the link above, the FIFO is left in place and the change is refused.
    ASSERT_EQ(mkfifo(file.c_str(), S_IRUSR | S_IWUSR), 0);

    RVXConnector connector("kov");
    connector.refresh(/*inForce=*/true);
    EXPECT_EQ(connector.getTargetCount(), 0);
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    EXPECT_NE(session.setValue(DomainType::kTechnology, "one", "key", "new"), 0);
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST(Store, ShowsAWalkTheVersionThatItsListingOfDomainsSaw)
{
    // A domain that comes back further down gets more keys, and a key given again its last value.
    WriteInstallerFile("[one]\nkey=older\n[gap]\n[one]\nother=1\nkey=old\n");
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    constexpr DomainType kType = DomainType::kTechnology;
    // This listing fixes the version that later reads answer from. The domain one appears once, at
    // its first place, although it has two parts.
    EXPECT_EQ(session.listDomains(kType).value, (Names{"one", "gap"}));

    WriteInstallerFile("[two]\nkey=new\n");
    // The file has been replaced by now, but keys and values still come from the version listed:
    // "old", the last value given, and no domain two.
    EXPECT_EQ(session.listKeys(kType, "one").value, (Names{"key", "other"}));
    EXPECT_EQ(session.getValue(kType, "one", "key").value, "old");
    EXPECT_EQ(session.getValue(kType, "two", "key").error, StoreError::kNotFound);

    // Listing the domains again moves the session on to the new file, and one is gone.
    EXPECT_EQ(session.listDomains(kType).value, Names{"two"});
    EXPECT_EQ(session.getValue(kType, "two", "key").value, "new");
    EXPECT_EQ(session.listKeys(kType, "one").error, StoreError::kNotFound);
}

TEST(Store, KeepsTheListsThatItHandedOutValid)
{
    const os::Library library = loadLodoLibrary();
    // The entry points are looked up by name at run time, so the compiler cannot check these types
    // against the library's own.
    int (*open)(void**) = nullptr;
    int (*close)(void*) = nullptr;
    int (*list)(void*, const char*, const char*, const char* const**) = nullptr;
    os::getLibraryEntry(library, "lodoOpenSession", open);
    os::getLibraryEntry(library, "lodoCloseSession", close);
    os::getLibraryEntry(library, "lodoGetPayloads", list);

    void* session = nullptr;
    const char* const* before = nullptr;
    const char* const* after = nullptr;
    open(&session);
    WriteInstallerFile("[{before}]\n");
    list(session, nullptr, nullptr, &before);
    WriteInstallerFile("[{after}]\n");
    // The second call must neither free nor overwrite the first list. Both are read before the
    // session is closed, and a null pointer ends each list.
    list(session, nullptr, nullptr, &after);
    EXPECT_STREQ(before[0], "{before}");
    EXPECT_EQ(before[1], nullptr);
    EXPECT_STREQ(after[0], "{after}");
    close(session);
}

TEST(Store, IsOpenedOnlyByAMasterAndNamesItsConnectors)
{
    WriteInstallerFile(TargetSection("app-1"));
    // The expected text joins the connector's name and its number of targets. The type 9 gets the
    // same name as kTechnology, and the cache role finds none of the stored targets.
    const std::tuple<SessionRole, DomainType, const char*> cases[] = {
        {SessionRole::kMaster, DomainType::kTechnology, "RVX 1"},
        {SessionRole::kMaster, static_cast<DomainType>(9), "RVX 1"},
        {SessionRole::kMaster, DomainType::kInstaller, "RVX-master-installer 1"},
        {SessionRole::kMaster, DomainType::kZrp, "RVX-master-zrp 1"},
        {SessionRole::kCache, DomainType::kTechnology, "RVX-cache-halvo 0"},
    };
    for (const auto& [role, type, expected] : cases) {
        RVXConnector connector("kov", role, type);
        EXPECT_EQ(concat(connector.getName(), ' ', connector.getTargetCount()), expected);
    }
}

TEST(Store, AnswersErrorsWhenTheLibraryOrAnEntryPointIsMissing)
{
    // This library still lets a session open, so a missing entry point shows up later, as an error
    // from the call that needs it.
    setLodoFolder(PARTIAL_LIBRARY_FOLDER);
    RVXSession session;
    session.open(SessionRole::kMaster, DomainType::kTechnology);
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ(session.listDomains(DomainType::kTechnology).error, StoreError::kNoLibrary);
    EXPECT_EQ(session.listDomains(DomainType::kInstaller).error, StoreError::kNoPayloadSession);
    EXPECT_EQ(RelaywireUtils::createConnector("kov", "default"), nullptr);

    // The work folder holds no library at all, and the folder just set is then reported as empty.
    setLodoFolder(WorkPath().native());
    EXPECT_EQ(RelaywireUtils::createConnector("kov", "default"), nullptr);
    EXPECT_EQ(Relaywire::getLodoFolder(), "");
}

} // namespace
} // namespace TqObjects
