/*
 * Runs one encoder through four encodes and checks that only a finished, real encode with
 * emulation switched on reaches the peer application, as a script naming the output.
 */
#include "support/Encoding.h"
#include "support/Isolation.h"
#include "support/Media.h"
#include "support/Peer.h"

#include <ortiva/Module.h>

namespace Ortiva {
namespace {

using namespace Testing;

ISOLATED_TEST(DevicePreview, OfAFinishedEncodeLaunchesTheApplicationAndSendsItTheScript)
{
    WriteInstallerFile(TargetSection(kPeerSpecifier));
    Initialize();
    {
        Job job(MakeEncoder(OpenSource(MakeNumbered("source.mp4", {.seconds = 0.2}))));
        EXPECT_EQ(job.Run(WorkPath("not asked for.mp4")), kResultOK);
        EXPECT_EQ(job.encoder->GetDevicePreviewResult(), DevicePreviewResult::kNone);

        job.encoder->SetDoEmulation(true);
        // The path treats a file as a folder, so the output cannot be created.
        EXPECT_TRUE(Failed(job.Run(WorkPath("source.mp4/failed.mp4"))));
        job.encoder->SetPreviewRender(true);
        EXPECT_EQ(job.Run(WorkPath("preview render.mp4")), kResultOK);
        EXPECT_EQ(job.encoder->GetDevicePreviewResult(), DevicePreviewResult::kNone);
        job.encoder->SetPreviewRender(false);
        EXPECT_EQ(job.Run(WorkPath("it's \"a\\b\" \xC3\xA9\xE6\x97\xA5.mp4")), kResultOK);
        EXPECT_EQ(job.encoder->GetDevicePreviewResult(), DevicePreviewResult::kHandedOver);
    }
    Terminate();

    // Inside the script's single quotes, apostrophes and backslashes gain a backslash, while
    // double quotes and UTF-8 bytes stay as they are.
    const std::string path = WorkPath("it\\'s \"a\\\\b\" \xC3\xA9\xE6\x97\xA5.mp4");
    EXPECT_EQ(AwaitPeerScripts(1), std::vector{"app.emulate('" + path + "');"});
}

} // namespace
} // namespace Ortiva
