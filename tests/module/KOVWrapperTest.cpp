/*
 * Drives a whole export through the wrapper: it lists the writers, makes an instance of one,
 * exports three frames of a numbered movie and decodes them again. The wrapper is initialized
 * first, and the instance is released before the wrapper shuts down.
 */
#include "support/Host.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/EncoderFactory.h>
#include <ortiva/KOVWrapperFactory.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>

namespace Ortiva {
namespace {

using namespace Testing;
using FormatWrapper = RunningModule;

TEST_F(FormatWrapper, ListsTheProductsWritersAndEncodesThroughOne)
{
    InterfaceRef<RQ::IKOVWrapper> wrapper;
    ZUL::RequireInstance<IKOVWrapperFactory>(kKOVWrapperFactoryClassID)->CreateWrapper(wrapper);
    wrapper->Initialize();
    std::vector<RQ::KOVExportModuleInfo> writers;
    wrapper->GetWriterList(writers);
    EXPECT_EQ(writers.size(), 2u);

    InterfaceRef<CV::ISequence> sequence;
    ZUL::RequireInstance<IEncoderFactory>(kEncoderFactoryClassID)
        ->CreateSequenceForFile(Wide(MakeNumbered("source.mp4")), sequence);
    RQ::exportStdParms job{sequence.Get(), Wide(WorkPath("out.mp4"))};
    RQ::KOVInstance* writer = nullptr;
    wrapper->MakeInstance(&job, RQ::kFileTypeH264, /*inWidth=*/128, /*inHeight=*/96, /*inQuality=*/0, writer);
    const std::int64_t frame = tzamediatypes::kFrameRate_VideoPAL.GetTicksPerFrame();

    // The out point is exclusive: 5 * frame to 8 * frame gives frames 5, 6 and 7. Audio is
    // switched off, hence the empty audio stream below.
    const Result result = wrapper->ExportFromWriter(
        &job, RQ::kFileTypeH264, /*inMultiGroupIndex=*/0, writer, /*inExportVideo=*/1, /*inExportAudio=*/0,
        /*inMaximumRenderQuality=*/0, 5 * frame, 8 * frame, /*inReservedMetadataSize=*/0, /*inUsePreviews=*/0,
        /*inPreviewRender=*/false);
    wrapper->ReleaseInstance(writer);
    wrapper->Shutdown();

    // Checked only after the release and the shutdown, as ASSERT_EQ leaves the test at once and
    // would skip them.
    ASSERT_EQ(result, kResultOK);
    EXPECT_EQ(DecodeFrameNumbers(WorkPath("out.mp4")), (std::vector{5, 6, 7}));
    EXPECT_EQ(ProbeStream(WorkPath("out.mp4"), "v:0")["width"], "128");
    EXPECT_TRUE(ProbeStream(WorkPath("out.mp4"), "a:0").empty());
}

} // namespace
} // namespace Ortiva
