/*
 * Checks how a finished output is handed to a device emulator: which file is chosen, which script
 * arrives, and what is traced and answered when the application is missing or never comes up. Each
 * test sets the scene through the installer file, calls HandOffToDevicePreview, and looks at the
 * trace, the scripts that the peer received or the messaging state. The tests change state of the
 * whole process, such as PATH, the connector and the messaging clock.
 */
#include "DevicePreview.h"

#include "os/Clock.h"
#include "runtime/Relaywire.h"
#include "runtime/RelaywireContext.h"
#include "support/Command.h"
#include "support/Host.h"
#include "support/Isolation.h"
#include "support/Peer.h"
#include "targets/RelaywireConnector.h"

#include <thread>

#include <unistd.h>

namespace Ortiva {
namespace {

using namespace Testing;
using Scripts = std::vector<std::string>;
using TqObjects::Relaywire;

bool Holds(const TraceCapture& inTrace, std::string_view inText)
{
    return inTrace.Text().find(inText) != std::string::npos;
}

ISOLATED_TEST(DevicePreview, SendsTheFirstMobileOutputToTheApplicationThatRuns)
{
    WriteInstallerFile(TargetSection(kPeerSpecifier, "/never/launched"));
    // With the peer up before the hand-off, the program path in the installer file is not needed.
    Command peer({PeerProgram()});
    peer.WaitForOutput("ready");
    const TraceCapture trace;

    // None of these counts as a mobile output: the last extension decides, a name without a dot
    // has none, and a folder's name does not matter. No messaging context may be made for them.
    EXPECT_EQ(HandOffToDevicePreview({u"/out/clip.mp4.xmp", u"/out/mp4", u"/out.mp4/clip.mov"}),
              DevicePreviewResult::kNone);
    EXPECT_EQ(trace.Text(), "");
    EXPECT_EQ(Relaywire::getGlobalContext(), nullptr);

    // The sound file is passed over, the case of the extension is ignored, and only the first
    // match is sent, so clip.3gp stays behind.
    EXPECT_EQ(HandOffToDevicePreview({u"/out/clip.wav", u"/out/clip.MP4", u"/out/clip.3gp"}),
              DevicePreviewResult::kHandedOver);
    // The path ends up in a single-quoted script string. The quote and both backslashes gain a
    // backslash each, line breaks and U+2028 become escapes, and the double quote and the accented
    // letter pass unchanged, the letter as UTF-8.
    HandOffToDevicePreview({u"/out/it's \\\\ \"\u00E9\"\r\n\u2028.3gp"});
    EXPECT_EQ(AwaitPeerScripts(2),
              (Scripts{"app.emulate('/out/clip.MP4');",
                       "app.emulate('/out/it\\'s \\\\\\\\ \"\xC3\xA9\"\\r\\n\\u2028.3gp');"}));
    // The full stop tells success from failure, whose text goes on with "failed".
    EXPECT_TRUE(Holds(trace, "Device emulator launched.") && !Holds(trace, "failed"));
}

ISOLATED_TEST(DevicePreview, TracesAndAnswersAnApplicationThatIsMissingOrDoesNotStart)
{
    const std::pair<std::string, DevicePreviewResult> cases[] = {
        {std::string(), DevicePreviewResult::kNotInstalled},
        {TargetSection(kPeerSpecifier, "/no/such/program"), DevicePreviewResult::kNotRunning},
    };
    for (const auto& [installerFile, result] : cases) {
        WriteInstallerFile(installerFile);
        Relaywire::setConnector("refresh");
        const TraceCapture trace;
        EXPECT_EQ(HandOffToDevicePreview({u"/out/clip.mp4"}), result);
        EXPECT_TRUE(Holds(trace, "Device emulator launched failed."));
    }
}

ISOLATED_TEST(DevicePreview, LaunchesNothingWhileMessagingIsOff)
{
    // Another user may have made the folder of the mailboxes first.
    const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) /
                        ("vantrel-mailslots-" + std::to_string(geteuid()));
    std::filesystem::create_directory(folder);
    // Set apart from the creation, because the process's umask would take bits away from the mode
    // of a new folder.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    WriteInstallerFile(TargetSection(kPeerSpecifier));

    const TraceCapture trace;
    // Twice, so that an attempt after a failed one is covered too.
    for (int encode = 0; encode < 2; ++encode)
        HandOffToDevicePreview({u"/out/clip.mp4"});
    EXPECT_TRUE(Holds(trace, "Device emulator launched failed.") &&
                !Holds(trace, "Device emulator launched."));
    EXPECT_EQ(TqObjects::RelaywireContext::getConnector()->getProcessId(kPeerSpecifier), 0);
}

/// A web application is launched without a process that could count as running.
void InstallAnApplicationThatNeverComesUp()
{
    // This opener ends at once with success and starts nothing. PATH names the work folder alone,
    // so the desktop's own opener cannot be found instead.
    const auto opener = WriteFile(WorkPath("xdg-open"), "#!/bin/sh\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", WorkPath().c_str(), /*overwrite=*/1);
    WriteInstallerFile(TargetSection(kPeerSpecifier, "https://unitview.example"));
}

/// Moves the messaging clock on until it goes, so that waits on it end.
std::jthread RunTheClock()
{
    // The destructor of the jthread requests the stop and joins, so the clock runs for as long as
    // the caller keeps the result.
    return std::jthread([](const std::stop_token& inStop) {
        while (!inStop.stop_requested())
            TqObjects::os::advanceClock(std::chrono::milliseconds(1));
    });
}

ISOLATED_TEST(DevicePreview, GivesUpOnAnApplicationThatNeverComesUp)
{
    InstallAnApplicationThatNeverComesUp();
    const std::jthread clock = RunTheClock();
    const TraceCapture trace;
    const double start = TqObjects::os::nowMs();
    HandOffToDevicePreview({u"/out/clip.mp4"});
    // Measured on the messaging clock, so the six seconds need not pass in real time.
    EXPECT_GE(TqObjects::os::nowMs() - start, 6000);
    EXPECT_TRUE(Holds(trace, "Device emulator launched failed."));
}

ISOLATED_TEST(DevicePreview, StopsWaitingForAStartingApplicationWhenTheCallerGivesUp)
{
    InstallAnApplicationThatNeverComesUp();
    const std::jthread clock = RunTheClock();
    int looks = 0;
    // The callback is asked again and again during the wait. Its second answer is true, and the
    // count shows that it is not asked after that.
    EXPECT_EQ(HandOffToDevicePreview({u"/out/clip.mp4"}, [&looks] { return ++looks == 2; }),
              DevicePreviewResult::kNotRunning);
    EXPECT_EQ(looks, 2);
}

ISOLATED_TEST(DevicePreview, OpensOneEndpointForAllThreadsAndAnotherAfterAStop)
{
    const auto handOff = [] { HandOffToDevicePreview({u"/out/clip.mp4"}); };
    {
        // The threads are joined at the end of the block, before the endpoints are counted.
        const std::jthread threads[] = {std::jthread(handOff), std::jthread(handOff), std::jthread(handOff)};
    }
    EXPECT_EQ(Relaywire::getGlobalContext()->getEndpointCount(), 1);

    DropEmulatorEndpoint();
    handOff();
    // The dropped endpoint still counts, so the new one makes two.
    EXPECT_EQ(Relaywire::getGlobalContext()->getEndpointCount(), 2);
}

ISOLATED_TEST(DevicePreview, LetsTheScriptForAStartingApplicationLeaveBeforeTheStop)
{
    WriteInstallerFile(TargetSection(kPeerSpecifier));
    // No peer was started beforehand, so the script is still waiting for the application when the
    // endpoint is dropped. It has to arrive all the same.
    HandOffToDevicePreview({u"/out/clip.mp4"});
    DropEmulatorEndpoint();
    Relaywire::shutdown();
    EXPECT_EQ(AwaitPeerScripts(1), Scripts{"app.emulate('/out/clip.mp4');"});
}

} // namespace
} // namespace Ortiva
