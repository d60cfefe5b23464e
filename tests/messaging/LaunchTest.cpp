#include "Network.h"

#include "runtime/RelaywireContext.h"
#include "targets/DefaultConnector.h"
#include "targets/RelaywireConnector.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

using Texts = std::vector<std::string>;

/// The arguments that the program got from a launch, once it has ended again.
Texts argumentsOfLaunch(const fs::path& inProgram, const TqString& inSpecifier, const TqString& inExtra = {})
{
    if (!Relaywire::launch(inSpecifier, inExtra))
        return {"not launched"};
    const Texts notes = awaitNotes(inProgram);
    EXPECT_TRUE(Eventually([&] { return !Relaywire::isRunning(inSpecifier); }));
    return {notes.begin() + 1, notes.end()};
}

ISOLATED_TEST(Launch, PassesTheProtocolsCommandLineAndKeepsItForFiveMinutes)
{
    const fs::path program = writeNotingProgram("app");
    const Network network(TargetSection("app-1.0", program) + TargetSection("zantor-8.0", program));
    EXPECT_EQ(argumentsOfLaunch(program, "app#port"), (Texts{"-specifier", "app-1.0", "-nostartupscreen"}));
    EXPECT_EQ(argumentsOfLaunch(program, "app_2-1", "-x \"y z\""),
              (Texts{"-specifier", "app_2-1.0", "-nostartupscreen", "-instance", "2", "-x", "y z"}));
    EXPECT_EQ(argumentsOfLaunch(program, "zantor"), Texts());
    EXPECT_EQ(argumentsOfLaunch(program, "app-1.0", "-noparam"), Texts());
    EXPECT_EQ(Relaywire::getPingValue("LAUNCHPARAMS:app-1.0"),
              "-specifier app-1.0 -nostartupscreen -noparam");

    os::advanceClock(300s);
    EXPECT_TRUE(Eventually([] { return Relaywire::getPingValue("LAUNCHPARAMS:app-1.0").empty(); }));
}

ISOLATED_TEST(Launch, PassesAnySpecifierAsOneArgument)
{
    const fs::path program = writeNotingProgram("app");
    const Network network(TargetSection("app-1.0", program));
    EXPECT_EQ(
        argumentsOfLaunch(program, R"(app_a" /evil \-1.0)"),
        (Texts{"-specifier", R"(app_a" /evil \-1.0)", "-nostartupscreen", "-instance", R"(a" /evil \)"}));
}

ISOLATED_TEST(Launch, StartsNothingWhileItsProcessHasNoMailbox)
{
    // Another user may have made the folder of the mailboxes first.
    const fs::path folder =
        fs::path(std::getenv("XDG_RUNTIME_DIR")) / ("vantrel-mailslots-" + std::to_string(geteuid()));
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const fs::path program = writeNotingProgram("app");
    const Network network(TargetSection("app-1.0", program));
    ASSERT_TRUE(network.endpoint->getSpecifier().empty());

    EXPECT_FALSE(Relaywire::launch("app-1.0"));
    Message message = makeMessage("app-1.0", "script");
    EXPECT_FALSE(network.endpoint->send(message, Launching::kAllowed));
    EXPECT_EQ(RelaywireContext::getConnector()->getProcessId("app-1.0"), 0);
}

ISOLATED_TEST(Launch, StartsNothingForItselfARunningTargetOrOneThatCannotRun)
{
    const fs::path program = writeNotingProgram("app");
    WriteInstallerFile(TargetSection("app-1.0", program));
    EXPECT_FALSE(Relaywire::launch("app-1.0"));

    const Network network(TargetSection(kOwnSpecifier, program) + TargetSection("app-1.0", program) +
                          TargetSection("broken-1.0", "/no/such/program"));
    EXPECT_FALSE(Relaywire::launch(kOwnSpecifier) || Relaywire::launch("unknown-1.0") ||
                 Relaywire::launch(""));
    EXPECT_FALSE(Relaywire::launch("app-1.0", std::string(65'537, 'x')));

    EXPECT_FALSE(Relaywire::launch("broken_2-1.0"));
    EXPECT_EQ(Relaywire::getPingValue("LAUNCHPARAMS:broken-1.0"), "");
    EXPECT_EQ(Relaywire::getTargetCount(), 3);

    const Stranger running("app-1.0");
    EXPECT_TRUE(Relaywire::launch("app-1.0"));
    EXPECT_EQ(getDefaultConnector()->getProcessId("app-1.0"), 0);
}

ISOLATED_TEST(Launch, KeepsTheProcessOfEachInstanceApart)
{
    const fs::path program = writeNotingProgram("app");
    const Network network(TargetSection("app-1.0", program));
    getDefaultConnector()->setProcessId("app-1.0", getpid());
    EXPECT_TRUE(Relaywire::isRunning("app-1.0"));
    EXPECT_FALSE(Relaywire::isRunning("app_2-1.0"));

    argumentsOfLaunch(program, "app_2-1.0");
    EXPECT_EQ(Relaywire::getTargetSpecifier(1), "app_2-1.0");
    EXPECT_NE(getDefaultConnector()->getProcessId("app_2-1.0"), 0);
    EXPECT_EQ(getDefaultConnector()->getProcessId("app-1.0"), getpid());
}

ISOLATED_TEST(Launch, FollowsADevelopersShortcutWhileItsTargetExists)
{
    const fs::path installed = writeNotingProgram("installed/app");
    const fs::path build = writeNotingProgram("build/app");
    const Network network(TargetSection("app-1.0", installed));
    for (const char* name : {"installed/DeveloperApp.lnk", "installed/DeveloperApp.LNK"}) {
        fs::create_symlink("../build/app", WorkPath(name));
        EXPECT_EQ(argumentsOfLaunch(build, "app").size(), 3U);
        fs::remove(WorkPath(name));
    }
    WriteFile(WorkPath("installed/DeveloperApp.LNK"), "no link");
    fs::create_symlink("../gone", WorkPath("installed/DeveloperApp.lnk"));
    WriteFile(WorkPath("installed/DeveloperApp.pif"), "unreadable without the shell's library");
    EXPECT_EQ(argumentsOfLaunch(installed, "app").size(), 3U);
}

} // namespace
} // namespace TqObjects
