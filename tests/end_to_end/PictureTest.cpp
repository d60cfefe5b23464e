#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <host/media/ParamIDs.h>
#include <host/media/VideoFrame.h>

namespace Ortiva {
namespace {

using namespace Testing;

void SetFrameSize(const InterfaceRef<IEncoder>& inEncoder, std::int32_t inWidth, std::int32_t inHeight)
{
    const auto params = Ask(inEncoder, &IEncoder::GetExportParamContainer);
    SV::SetParamValue(*params, RQ::kParamVideoWidth, inWidth);
    SV::SetParamValue(*params, RQ::kParamVideoHeight, inHeight);
    bool changed = false;
    inEncoder->ParamChanged(RQ::kExporterMultiGroup, RQ::kParamVideoWidth, changed);
}

Picture PictureOf(const InterfaceRef<SV::IVideoFrame>& inFrame)
{
    return Picture::FromBGRA(inFrame->GetBounds().Width(), inFrame->GetBounds().Height(),
                             inFrame->GetPixels());
}

Picture Render(const InterfaceRef<IEncoderPreview>& inPreview, TickTime inTime = kTime_Zero)
{
    Picture picture;
    inPreview->RequestPreviewFrame(
        inTime, [&](TickTime, const auto& inFrame) { picture = PictureOf(inFrame); }, /*inSynchronous=*/true);
    return picture;
}

class Pictures : public RunningModule
{
protected:
    /// 64 x 48 pixels.
    const InterfaceRef<CV::ISequence> source = OpenSource(MakeFourColours("source.mp4", {.seconds = 0.2}));
    const std::filesystem::path output = WorkPath("out.mp4");
};

TEST_F(Pictures, EachCropTypeShowsInTheOutputAsInThePreview)
{
    const struct
    {
        CropType type;
        ParamRect amounts;
        int width, height;
        const char* sketch;
    } cases[] = {
        {CropType::kScaleToFit, {}, 128, 96, "RRGG/RRGG/BBWW/BBWW"},
        {CropType::kScaleToFit, {32, 0, 0, 24}, 64, 48, "GGGG/GGGG/GGGG/GGGG"},
        {CropType::kScaleToFit, {0, 0, 32, 0}, 64, 48, "KRRK/KRRK/KBBK/KBBK"},
        {CropType::kScaleToFit, {24, 18, 8, 6}, 128, 96, "RGGG/BWWW/BWWW/BWWW"},
        {CropType::kBlackBorders, {16, 0, 0, 12}, 128, 96, "KRGG/KRGG/KBWW/KKKK"},
        {CropType::kChangeOutputSize, {24, 0, 8, 16}, 32, 32, "RGGG/RGGG/RGGG/BWWW"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sketch);
        Job job(MakeEncoder(source));
        SetFrameSize(job.encoder, each.width, each.height);
        SetCrop(job.encoder, each.type, each.amounts);
        EXPECT_EQ(Render(Ask(job.encoder, &IEncoder::GetOutputPreview)).Sketch(4, 4), each.sketch);
        EXPECT_EQ(Render(Ask(job.encoder, &IEncoder::GetSourcePreview)).Sketch(), "RG/BW");

        ASSERT_EQ(job.Run(output), kResultOK);
        const Picture picture = DecodeFrames(output).at(0);
        EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(each.width, each.height));
        EXPECT_EQ(picture.Sketch(4, 4), each.sketch);
    }
}

TEST_F(Pictures, BlurSoftensTheEdgesThatCrossItsDimension)
{
    const struct
    {
        double blurriness;
        std::int32_t dimension;
        bool sideBySide, aboveEachOther;
    } cases[] = {{0, 0, false, false}, {12, 0, true, true}, {12, 1, true, false}, {12, 2, false, true}};

    for (const auto& each : cases) {
        Job job(MakeEncoder(source));
        SetBlur(job.encoder, each.blurriness, each.dimension);
        const Picture preview = Render(Ask(job.encoder, &IEncoder::GetOutputPreview));
        ASSERT_EQ(job.Run(output), kResultOK);

        for (const Picture& picture : {preview, DecodeFrames(output).at(0)}) {
            EXPECT_EQ(!picture.At(28, 4).IsNear(kRed), each.sideBySide) << picture.At(28, 4);
            EXPECT_EQ(!picture.At(4, 20).IsNear(kRed), each.aboveEachOther) << picture.At(4, 20);
        }
    }
}

TEST_F(Pictures, ASettingChangedDuringAJobIsForTheNextOne)
{
    Job job(MakeEncoder(source));
    ASSERT_EQ(job.Start(output), kResultOK);
    SetCrop(job.encoder, CropType::kBlackBorders, {32, 0, 0, 0});
    SetBlur(job.encoder, 1);
    ASSERT_EQ(job.Wait(), kResultOK);
    EXPECT_EQ(DecodeFrames(output).back().Sketch(), "RG/BW");

    ASSERT_EQ(job.Run(WorkPath("next.mp4")), kResultOK);
    EXPECT_EQ(DecodeFrames(WorkPath("next.mp4")).back().Sketch(), "KG/KW");
    EXPECT_EQ(DecodeFrames(output).back().Sketch(), "RG/BW");
}

TEST_F(Pictures, AnAsynchronousPreviewArrivesOnTheUIThreadUnlessItIsCancelled)
{
    const auto encoder = MakeEncoder(OpenSource(MakeNumbered("numbered.mp4")));
    const auto preview = Ask(encoder, &IEncoder::GetOutputPreview);
    const auto frameTime = [&](int inFrame) {
        return TickTime::FrameToTime(inFrame, preview->GetFrameRate());
    };
    std::vector<int> shown;
    const auto request = [&](int inFrame) {
        preview->RequestPreviewFrame(
            frameTime(inFrame),
            [&](TickTime, const auto& inPicture) { shown.push_back(PictureOf(inPicture).FrameNumber()); },
            /*inSynchronous=*/false);
    };

    request(3);
    EXPECT_EQ(Render(preview, frameTime(7)).FrameNumber(), 7);
    request(11);
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector{11});
}

} // namespace
} // namespace Ortiva
