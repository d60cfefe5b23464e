/*
 * Checks what crop, frame size and blur do to the picture, in the encoder's preview and in the
 * decoded output file. The tests set parameters on a Job's encoder, run it and compare a few
 * pixels or a coarse sketch, one letter for each cell, with the expected colours. Exact pixel
 * values are not compared, because the output is compressed with loss. The last two tests are
 * about time: when a job takes its settings, and when an asynchronous preview frame is delivered.
 */
#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <host/media/ParamIDs.h>
#include <host/media/VideoFrame.h>

#include <sstream>
#include <tuple>

namespace Ortiva {
namespace {

using namespace Testing;

// Writes both sizes before the single ParamChanged call, so that the encoder can judge them as a
// pair. Whether it corrected them is not passed on to the caller.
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

// Relies on a synchronous request having run the callback by the time it returns. If no frame
// came, the result is a default Picture.
Picture Render(const InterfaceRef<IEncoderPreview>& inPreview, TickTime inTime = kTime_Zero)
{
    Picture picture;
    inPreview->RequestPreviewFrame(
        inTime, [&](TickTime, const auto& inFrame) { picture = PictureOf(inFrame); }, /*inSynchronous=*/true);
    return picture;
}

// The source has red and green above blue and white, each 32 x 24 pixels, which sketches as RG/BW.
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
        {CropType::kBlackBorders, {-10, -10, -10, -10}, 64, 48, "RRGG/RRGG/BBWW/BBWW"},
        {CropType::kScaleToFit, {-10, -10, -10, -10}, 64, 48, "RRGG/RRGG/BBWW/BBWW"},
        {CropType::kChangeOutputSize, {-2147483647, 0, 0, 0}, 64, 48, "RRGG/RRGG/BBWW/BBWW"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sketch);
        // A new encoder for each case, so that no crop or size carries over from the one before.
        Job job(MakeEncoder(source));
        SetFrameSize(job.encoder, each.width, each.height);
        SetCrop(job.encoder, each.type, each.amounts);
        EXPECT_EQ(Render(Ask(job.encoder, &IEncoder::GetOutputPreview)).Sketch(4, 4), each.sketch);
        // The source preview shows the whole source, whatever the crop.
        EXPECT_EQ(Render(Ask(job.encoder, &IEncoder::GetSourcePreview)).Sketch(), "RG/BW");

        ASSERT_EQ(job.Run(output), kResultOK);
        const Picture picture = DecodeFrames(output).at(0);
        EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(each.width, each.height));
        EXPECT_EQ(picture.Sketch(4, 4), each.sketch);
    }
}

// The 128 x 96 source with 4:3 pixels appears as 16:9, and the 128 x 72 pixels left by its crop
// are 16:9 too if taken as square. The encoder must not mistake this for a scaled picture: the
// pixel aspect has to stay.
TEST_F(Pictures, ACropThatSetsTheFrameSizeKeepsTheSourcesPixelsAlsoWhereTheFrameHasTheSourcesShape)
{
    // Each cropped frame has the shape of the whole source on the screen, as if scaled to square pixels.
    const struct
    {
        const char* pixelAspect; ///< as ffprobe shows it
        const char* sar;         ///< as ffmpeg's setsar takes it
        int width, height;
        ParamRect amounts;
    } cases[] = {
        {"4:3", "4/3", 128, 96, {0, 12, 0, 12}},
        {"10:11", "10/11", 176, 96, {8, 0, 8, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pixelAspect);
        // Black where the crop cuts; inside, green with a red band at the left and a blue one at the right.
        const int width = each.width - each.amounts.left - each.amounts.right;
        const int height = each.height - each.amounts.top - each.amounts.bottom;
        const int band = width / 10;
        std::ostringstream options;
        options << "-f lavfi -i color=black:s=" << each.width << 'x' << each.height << ":r=25:d=0.2 -vf ";
        // The green box has to come first, since the two bands are painted over its ends.
        for (const auto& [x, w, colour] : {std::tuple(0, width, "lime"), std::tuple(0, band, "red"),
                                           std::tuple(width - band, band, "blue")}) {
            options << "drawbox=x=" << each.amounts.left + x << ":y=" << each.amounts.top << ":w=" << w
                    << ":h=" << height << ":color=" << colour << ":t=fill,";
        }
        // The slash form is needed here because a colon separates the options of a filter.
        options << "setsar=" << each.sar << " -pix_fmt yuv420p -colorspace smpte170m";
        const auto source = OpenSource(MakeMedia("cropped.mp4", options.str()));
        Job job(MakeEncoder(source));
        SetFrameSize(job.encoder, width, height);
        SetCrop(job.encoder, CropType::kChangeOutputSize, each.amounts);

        ASSERT_EQ(job.Run(output), kResultOK);
        EXPECT_EQ(ProbeStream(output, "v:0").at("sample_aspect_ratio"), each.pixelAspect);
        const Picture picture = DecodeFrames(output).at(0);
        ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(width, height));
        // Samples close to the edges: with a width of 128 the band is 12 wide and column 14 must
        // already be green. A picture shifted or scaled by a few pixels would show black or the
        // neighbouring colour.
        for (const int y : {1, height / 2, height - 2}) {
            EXPECT_TRUE(picture.At(1, y).IsNear(kRed)) << picture.At(1, y);
            EXPECT_TRUE(picture.At(band + 2, y).IsNear(kGreen)) << picture.At(band + 2, y);
            EXPECT_TRUE(picture.At(width - 2, y).IsNear(kBlue)) << picture.At(width - 2, y);
        }
    }
}

TEST_F(Pictures, AFrameSizeThatTheCodecRoundsIsCorrectedAndSaidToBe)
{
    Job job(MakeEncoder(source));
    const auto params = Ask(job.encoder, &IEncoder::GetExportParamContainer);
    SV::SetParamValue(*params, RQ::kParamVideoWidth, 1);
    SV::SetParamValue(*params, RQ::kParamVideoHeight, 1);
    bool changed = false;
    // Just the width is announced, yet both sizes are corrected and both are listed as changed.
    job.encoder->ParamChanged(RQ::kExporterMultiGroup, RQ::kParamVideoWidth, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(job.encoder->GetChangedParams(RQ::kExporterMultiGroup).size(), 2U);
    EXPECT_EQ(SV::GetParamValue<std::int32_t>(*params, RQ::kParamVideoWidth), 2);
    EXPECT_EQ(SV::GetParamValue<std::int32_t>(*params, RQ::kParamVideoHeight), 2);

    ASSERT_EQ(job.Run(output), kResultOK);
    const Picture picture = DecodeFrames(output).at(0);
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(2, 2));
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

        // (28, 4) lies 4 pixels left of the edge between red and green, (4, 20) lies 4 above the
        // one between red and blue, and each is far from the other edge. Dimension 1 may soften
        // just the first, 2 just the second, 0 softens both.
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
    // Made after Start, so these must not reach the running job. Its last frame is the one
    // checked, as the likeliest to show a late change.
    SetCrop(job.encoder, CropType::kBlackBorders, {32, 0, 0, 0});
    SetBlur(job.encoder, 1);
    ASSERT_EQ(job.Wait(), kResultOK);
    EXPECT_EQ(DecodeFrames(output).back().Sketch(), "RG/BW");

    ASSERT_EQ(job.Run(WorkPath("next.mp4")), kResultOK);
    // The second run takes up the crop: 32 of 64 columns turn black, which is the left half.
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
    // The vector needs no lock, because the callback is expected on this thread while PumpUntil
    // runs.
    const auto request = [&](int inFrame) {
        preview->RequestPreviewFrame(
            frameTime(inFrame),
            [&](TickTime, const auto& inPicture) { shown.push_back(PictureOf(inPicture).FrameNumber()); },
            /*inSynchronous=*/false);
    };

    // This frame must never be shown, because later requests on the same preview take its place.
    request(3);
    EXPECT_EQ(Render(preview, frameTime(7)).FrameNumber(), 7);
    request(11);
    // Nothing may arrive before this thread pumps its events, however soon frame 11 is ready.
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector{11});
}

} // namespace
} // namespace Ortiva
