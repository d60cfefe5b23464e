/*
 * Tests the records that describe targets and the connectors that load, answer for, import and
 * register them. RVXConnector reads what WriteInstallerFile() wrote, while MemoryConnector keeps
 * its records in plain lists, so the shared base class can be tested with a store that accepts
 * changes. The last tests go through the Relaywire functions and the default connector, which also
 * decides the message switches. An installer file has to be written before the connector that
 * should see it is created or refreshed.
 */
#include "Network.h"

#include "protocol/MessageGlobals.h"
#include "targets/DefaultConnector.h"
#include "targets/RVXConnector.h"

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

/// A connector whose store takes every change.
struct MemoryConnector : RelaywireConnector
{
    MemoryConnector() : RelaywireConnector("kov") {}

    bool storeTarget(const RWConnectorAppInfo& inRecord) override { return stored.add(inRecord); }
    bool unstoreTarget(const RWConnectorAppInfo& inRecord) override { return stored.remove(inRecord); }
    // The target must be in the store, because value() throws on an empty result. The record found
    // is removed whole, since the list tells records of one specifier apart by their path.
    bool removeTarget(const Specifier& inTarget, const TqString&) override
    {
        unload();
        return unstoreTarget(stored.find(inTarget).value());
    }
    bool addGroupEntry(const Specifier& inTarget, const TqString& inGroup, const TqString& inVersion) override
    {
        unload();
        // A group entry is one string made of group, version and target, such as "z-s/3/app-1.0".
        // Removal has to build the same string to find it.
        groups.push_back(concat(inGroup, '/', inVersion, '/', inTarget));
        return true;
    }
    bool removeGroupEntry(const Specifier& inTarget, const TqString& inGroup,
                          const TqString& inVersion) override
    {
        // Erases every equal entry and returns false if there was none.
        return std::erase(groups, concat(inGroup, '/', inVersion, '/', inTarget)) != 0;
    }
    TqString getName() override { return "Memory"; }
    bool load(RWConnectorAppInfoList& outTargets, GroupEntries& outGroups) override
    {
        for (const RWConnectorAppInfo& record : stored.getAll())
            outTargets.addOrReplace(record);
        outGroups = groups;
        return true;
    }

    RWConnectorAppInfoList stored;
    GroupEntries groups;
};

// Upper case, an instance number and a language are put in on purpose: this entry is expected back
// as z-s/3/app-1.0.
constexpr const char* kOneGroup =
    "[/vantrel/relaywire/groups]\nGroup0=/vantrel/relaywire/groups/Z-S/3/app_2-1.0-en_us\n";

TEST(TargetList, FindsTheFirstRecordOfASpecifierThroughEveryChange)
{
    const auto record = [](const char* inSpecifier, const char* inPath) {
        RWConnectorAppInfo info;
        info.specifier = inSpecifier;
        info.path = inPath;
        return info;
    };
    // Gives "none" for a missing record, so that a failed lookup shows up as a plain difference in
    // text.
    const auto pathOf = [](const RWConnectorAppInfoList& inList, const char* inSpecifier) {
        const auto found = inList.find(inSpecifier);
        return found ? found->path : TqString("none");
    };
    RWConnectorAppInfoList list;
    // Two records may share a specifier if their paths differ. Only an exact repeat is refused,
    // and a lookup gives the record added first.
    EXPECT_TRUE(list.add(record("app-1.0", "/first")) && list.add(record("app-1.0", "/second")));
    EXPECT_FALSE(list.add(record("app-1.0", "/first")));
    EXPECT_TRUE(list.add(record("other-1.0", "/other")));
    EXPECT_EQ(pathOf(list, "app_2-1.0"), "/first");

    EXPECT_TRUE(list.remove(record("app-1.0", "/first")));
    EXPECT_EQ(pathOf(list, "app-1.0"), "/second");
    // Removing the first of three records moves the others down, so a stored position would now be
    // out of date: other-1.0 goes from 2 to 1.
    EXPECT_EQ(list.indexOf("other-1.0"), 1);

    // The replacement takes the place of other-1.0 although its specifier has an instance number.
    // Lookup is not symmetric: app_2-1.0 found app-1.0 above, but other-1.0 does not find
    // other_2-1.0.
    list.addOrReplace(record("other_2-1.0", "/renamed"));
    EXPECT_EQ(pathOf(list, "other_2-1.0"), "/renamed");
    EXPECT_EQ(pathOf(list, "other-1.0"), "none");
    EXPECT_TRUE(list.contains(record("other_2-1.0", "/renamed")));

    list.clear();
    EXPECT_EQ(pathOf(list, "app-1.0"), "none");
    // After clear() the list must accept the specifier again and find the new record, with nothing
    // left of the old positions.
    EXPECT_TRUE(list.add(record("app-1.0", "/again")) && list.setProcessId("app-1.0", 7));
    EXPECT_EQ(list.find("app-1.0")->processId, 7);
}

TEST(Connector, AnswersATargetsFieldsAndDefaultsForAnUnknownOne)
{
    WriteInstallerFile(TargetSection("app-1.0", "/opt/v1.0/my app.tar.gz") +
                       "MessageDigest=false\nSupportsLXBN=true\n");
    RVXConnector connector("Own Name");
    // Case, instance number and port of the specifier asked for make no difference.
    EXPECT_EQ(connector.getPath("App_3-1.0#port"), "/opt/v1.0/my app.tar.gz");
    // The name comes from the path: the directory is dropped first, so the dot in v1.0 does no
    // harm, and then everything from the first dot of "my app.tar.gz".
    EXPECT_EQ(connector.getDisplayName("app", "1.0", ""), "my app");
    EXPECT_EQ(connector.getQDVDictionary("app-1.0"), "none");
    EXPECT_TRUE(connector.getSupportsLXBN("app-1.0") && !connector.getMessageDigest("app-1.0"));

    EXPECT_EQ(concat(connector.getPath("x"), connector.getQDVDictionary("x"),
                     connector.getExecutableExtension("x")),
              "");
    // For an unknown target the texts are empty but both message switches are on. A missing record
    // therefore does not turn the digest off.
    EXPECT_TRUE(connector.getMessageDigest("x") && connector.getMessageAuthentication(""));
    // Index -1 stands for the connector's own name, and 1 is already past the only target.
    EXPECT_EQ(connector.getTargetSpecifier(-1), "Own Name");
    EXPECT_EQ(connector.getTargetSpecifier(1), "");
}

TEST(Connector, DescribesATargetInXmlWithItsValuesEscaped)
{
    WriteInstallerFile(TargetSection("a\"p-1.0") +
                       "DisplayName=<R&D>\nMessageDigest=false\nExecutableBasename=app\n"
                       "QDVDictionary=none\nIsShellTool=true\n");
    RVXConnector connector("kov");
    // Quotes, angle brackets and ampersands are escaped in attributes as well as in element text.
    // The dictionary was set to "none" and so has no line in the output.
    EXPECT_EQ(connector.getPayloadConfiguration("a\"p-1.0"), R"(<?xml version="1.0" encoding="UTF-8"?>
<Configuration>
	<Payload>
		<Data key="RelaywireCode">/vantrel/relaywire/a&quot;p-1.0</Data>
	</Payload>

	<Other vantrelCode="/vantrel/relaywire/a&quot;p-1.0">
		<Data key="Specifier">a&quot;p-1.0</Data>
		<Data key="WindowClassName">a&quot;p</Data>
		<Data key="DisplayName">&lt;R&amp;D&gt;</Data>
		<Data key="RelaywireVersion">2</Data>
		<Data key="IsShellTool">true</Data>
		<Data key="MessageDigest">false</Data>
		<Data key="ExecutableBasename">app</Data>
		<Data key="ExecutableExtensionWin">exe</Data>
	</Other>
</Configuration>
)");
    EXPECT_EQ(connector.getPayloadConfiguration("unknown"), "");
}

TEST(Connector, DescribesItsGroupsOrElseTheBuiltInOnes)
{
    // No installer file has been written yet, so the built-in groups appear. Numbering starts at
    // 000, so a last key of Group010 means eleven of them.
    EXPECT_TRUE(RVXConnector("kov").getPayloadConfiguration("groups").endsWith(
        "\t\t<Data "
        "key=\"Group010\">/vantrel/relaywire/groups/zs/3/vesh-2.0</Data>\n\t</Other>\n</Configuration>\n"));

    WriteInstallerFile(kOneGroup);
    EXPECT_TRUE(RVXConnector("kov").getPayloadConfiguration("groups").contains(
        "\t<Other vantrelCode=\"/vantrel/relaywire/groups\">\n"
        "\t\t<Data key=\"Group000\">/vantrel/relaywire/groups/z-s/3/app-1.0</Data>\n\t</Other>"));
    // In the cache role the groups stay empty even though the installer file lists one.
    EXPECT_EQ(RVXConnector("kov", SessionRole::kCache).getPayloadConfiguration("groups"), "");
}

TEST(Connector, ImportsComparesAndRemovesEverything)
{
    WriteInstallerFile(TargetSection("app-1.0") + "DisplayName=App\n" + kOneGroup);
    RVXConnector installed("kov");
    MemoryConnector memory;
    // An empty connector does not match a filled one in either comparison, and a connector refuses
    // to import from itself.
    EXPECT_FALSE(memory.equals(installed) || memory.validate(installed) || memory.importFrom(memory));

    EXPECT_TRUE(memory.importFrom(installed));
    EXPECT_TRUE(memory.equals(installed) && installed.validate(memory));
    // Reads the same installer file, so only the name given to the connector can make the two
    // unequal.
    RVXConnector ofAnotherProcess("other");
    EXPECT_FALSE(memory.equals(ofAnotherProcess));

    // The installed connector refuses and keeps its target, whereas the one in memory gives up
    // both targets and groups.
    EXPECT_FALSE(installed.removeAll());
    EXPECT_EQ(installed.getTargetCount(), 1);
    EXPECT_TRUE(memory.removeAll());
    EXPECT_EQ(memory.getTargetCount(), 0);
    EXPECT_EQ(memory.getGroups(), GroupEntries());
}

TEST(Connector, RegistersATargetOnlyWithANewPath)
{
    MemoryConnector connector;
    EXPECT_FALSE(connector.registerTarget({{.specifier = "app-1.0"}}));
    EXPECT_TRUE(connector.registerTarget({{.specifier = "app-1.0", .path = "/opt/first.bin"}}));
    EXPECT_FALSE(connector.registerTarget({{.specifier = "app-1.0", .path = "/opt/first.bin"}}));
    // A new path for a known specifier replaces the record instead of adding another, and the
    // display name follows the new file name.
    EXPECT_TRUE(connector.registerTarget({{.specifier = "app-1.0", .path = "/opt/second.bin"}}));
    EXPECT_EQ(connector.getTargetCount(), 1);
    EXPECT_EQ(connector.stored.at(0)->displayName, "second");
}

TEST(Connector, WrapsAShellToolButNeverOverwritesIt)
{
    // Registers the path as a shell tool and returns the file name the connector then holds, which
    // shows whether a wrapper took the tool's place.
    const auto registeredName = [](const fs::path& inTool) {
        MemoryConnector connector;
        connector.registerTarget({{.specifier = "tool", .path = inTool.native(), .isShellTool = true}});
        return fs::path(connector.getPath("tool").view()).filename();
    };
    EXPECT_EQ(registeredName(WorkPath("a & 5%.exe")), "a & 5%.BAT");
    // The path is quoted because of its spaces and ampersand, and its percent sign is doubled
    // because a batch file would otherwise expand it. Nine arguments are passed on.
    EXPECT_EQ(ReadFile(WorkPath("a & 5%.BAT")),
              "@\"" + WorkPath("a & 5%%.exe").native() + "\" %1 %2 %3 %4 %5 %6 %7 %8 %9\n");
    EXPECT_EQ(registeredName(WorkPath("bare")), "bare.BAT");

    // The wrapper for tool.exe would be called tool.BAT, which is the very file the link points
    // to. Writing it would destroy the tool.
    const fs::path tool = WriteFile(WorkPath("tool.BAT"), "the tool");
    fs::create_symlink(tool, WorkPath("tool.exe"));
    // These keep their own path: two are batch files already, one would overwrite itself, one has
    // a quote in its name that would end the quoting, and one lies in a directory that does not
    // exist.
    for (const char* name : {"tool.BAT", "tool.bat", "tool.exe", "quo\"te.exe", "missing/tool.exe"})
        EXPECT_EQ(registeredName(WorkPath(name)), WorkPath(name).filename());
    EXPECT_EQ(ReadFile(tool), "the tool");
}

ISOLATED_TEST(Connector, IsChosenByNameAndSetsTheMessageSwitches)
{
    const Network network(TargetSection(kOwnSpecifier) + "MessageDigest=false\n");
    const auto first = getDefaultConnector();
    EXPECT_FALSE(RelaywireData::MessageGlobals::getDigest());
    // An empty name succeeds and keeps the current connector. An unknown name fails, as does
    // importing RVX while it is the default itself.
    EXPECT_TRUE(Relaywire::setConnector(""));
    EXPECT_FALSE(Relaywire::setConnector("unknown") || Relaywire::importConnector("RVX"));
    EXPECT_EQ(getDefaultConnector(), first);
    EXPECT_NE(Relaywire::getPayloadConfiguration("RVX", kOwnSpecifier), "");

    WriteInstallerFile("");
    // The connector read the old file earlier, so the emptied one counts only after a refresh.
    EXPECT_TRUE(Relaywire::setConnector("refresh"));
    EXPECT_EQ(Relaywire::getTargetCount(), 0);

    setDefaultConnector(std::make_shared<MemoryConnector>());
    EXPECT_TRUE(Relaywire::importConnector("RVX") && Relaywire::setConnector("default"));
    // The digest switch follows the connector now chosen, which has no record that turns it off.
    EXPECT_TRUE(RelaywireData::MessageGlobals::getDigest());

    Relaywire::shutdown();
    // After the shutdown, asking for the default must not bring a connector back.
    Relaywire::setConnector("default");
    EXPECT_EQ(getDefaultConnector(), nullptr);
}

ISOLATED_TEST(Connector, NoticesALegacyApplicationThatRunsWithoutBeingInstalled)
{
    const Network network(TargetSection("motiva-8.0"));
    const Stranger installed("motiva-8.0");
    // The first running application is in the installer file and gives no reason for a notice. The
    // second is not, which makes the result true, but the target count stays at 1 because noticing
    // does not add it.
    EXPECT_FALSE(Relaywire::refreshConnector(/*inForce=*/true));
    const Stranger notInstalled("vectrim-13.0-en_us");
    EXPECT_TRUE(Relaywire::refreshConnector(/*inForce=*/true));
    EXPECT_EQ(Relaywire::getTargetCount(), 1);
}

} // namespace
} // namespace TqObjects
