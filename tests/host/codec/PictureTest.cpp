/*
 * Sends small pictures through a Job and compares the result with colours worked out by hand. A
 * test makes a source, changes the job's plan or settings, and then looks at Preview(), at the
 * file that Run() writes and DecodeFrames() reads back, or at both, since the two have to agree.
 * The four-colour source is 64x48 with red and green above blue and white, so a few pixels tell
 * where a picture landed. Changes to a job last for its later calls, so the order of steps within
 * a test matters.
 */
#include "Exports.h"

#include <cmath>

namespace Codec::Test {
namespace {

const MovieRecipe kOneFrame{.seconds = 0.04, .audio = false};

TEST(Stages, PlaceThePictureAlikeInExportsAndPreviews)
{
    const FrameFormat same{64, 48};
    // A sketch gives one letter for each cell of a 4x4 grid, with K for black. Position is the
    // picture's centre as a fraction of the frame: {0.25, 0.75} moves it from (32, 24) to (16,
    // 36), one cell left and one down, which leaves the first row and last column black. A crop
    // does not shift what remains.
    const struct
    {
        // Stages run in order, each drawing into its own frame. In the case with two, the 64x48
        // picture is centred at (0, 24) of a 32x24 frame, so only its green quarter is visible,
        // and the second stage puts that green frame in the middle of 64x48.
        std::vector<Stage> stages;
        const char* sketch;
    } cases[] = {
        {{{same}}, "RRGG/RRGG/BBWW/BBWW"},
        {{{{128, 96}}}, "KKKK/KRGK/KBWK/KKKK"},
        {{{.frame = {128, 48}, .scaleToFrame = true}}, "KRGK/KRGK/KBWK/KBWK"},
        {{{.frame = {128, 48, {1, 2}}, .scaleToFrame = true}}, "RRGG/RRGG/BBWW/BBWW"},
        {{{.frame = same, .crop = {.left = 0.25, .bottom = 0.25}}}, "KRGG/KRGG/KBWW/KKKK"},
        {{{.frame = same, .motion = {.position = {0.25, 0.75}}}}, "KKKK/RGGK/RGGK/BWWK"},
        {{{.frame = same, .crop = {.right = 0.5}, .motion = {{1, 0.5}, {2, 1}}}}, "RRRR/RRRR/BBBB/BBBB"},
        {{{.frame = {32, 24}, .motion = {{0, 1}}}, {same}}, "KKKK/KGGK/KGGK/KKKK"},
        {{{.frame = same, .crop = {.left = 0.6, .right = 0.6}}}, "KKKK/KKKK/KKKK/KKKK"},
    };
    Job job(MakeFourColours("a.mp4", kOneFrame));
    for (const auto& [stages, sketch] : cases) {
        job.plan.video->stages = stages;
        // The frame differs between cases, so the settings have to follow the last stage, which
        // yields the finished picture.
        job.settings.video->frame = stages.back().frame;
        EXPECT_EQ(job.Preview().Sketch(4, 4), sketch);
        EXPECT_EQ(DecodeFrames(job.Run()).at(0).Sketch(4, 4), sketch);
    }
}

TEST(Stages, CropToTheVeryPixel)
{
    Job job(MakeFourColours("a.mp4", kOneFrame));
    // 64 - 5 leaves columns 0 to 58 and 48 - 3 leaves rows 0 to 44, so the pixels below lie on
    // either side of the two edges.
    job.plan.video->stages = {{.frame = {64, 48}, .crop = {.right = 5 / 64.0, .bottom = 3 / 48.0}}};
    // The checks touch pixels right beside a hard edge, where stronger compression could smear
    // white into black.
    job.settings.rateFactor = ExportSettings::kBestRateFactor;
    for (const Picture& frame : {job.Preview(), DecodeFrames(job.Run()).at(0)}) {
        EXPECT_TRUE(frame.At(58, 44).IsNear(kWhite));
        EXPECT_TRUE(frame.At(59, 44).IsNear(kBlack));
        EXPECT_TRUE(frame.At(58, 45).IsNear(kBlack));
    }
}

TEST(Stages, MovedInWholePixelsLeaveNoBlackLine)
{
    // In the first stage the 64 columns are centred in 59 and start at -2.5. Without the five
    // cropped ones the picture starts at 2.5, and moving it by -2 leaves it at 0.5. Column 0 is
    // then only half covered and still has to come out red, not darkened by the black behind it.
    const Stage stages[] = {
        // Five columns cropped at either side, and the rest moved by two of the 2.5 pixels to the centre.
        {.frame = {59, 48}, .crop = {.left = 5 / 64.0}, .motion = {{0.5 - 2 / 59.0, 0.5}}},
        {.frame = {59, 48}, .crop = {.right = 5 / 64.0}, .motion = {{0.5 + 2 / 59.0, 0.5}}},
        // Ten cropped, and the rest enlarged and moved by five of the 5.9 pixels.
        {.frame = {64, 48}, .crop = {.left = 10 / 64.0}, .motion = {{0.5 - 5 / 64.0, 0.5}, {64 / 54.0, 1}}},
    };
    Job job(MakeFourColours("a.mp4", kOneFrame));
    for (const Stage& stage : stages) {
        job.plan.video->stages = {stage};
        job.settings.video->frame = stage.frame;
        // Only the preview is looked at: a frame 59 pixels wide is odd, and an odd width fails the
        // export in OfOddSizeFillTheNearestEvenFrame.
        const Picture frame = job.Preview();
        EXPECT_TRUE(frame.At(0, 0).IsNear(kRed));
        EXPECT_TRUE(frame.At(frame.width - 1, 0).IsNear(kGreen));
    }
}

TEST(Stages, BlurOnlyInTheDirectionAskedFor)
{
    Job job(MakeFourColours("a.mp4", kOneFrame));
    for (const Blur blur : {Blur{4, 0}, Blur{0, 4}}) {
        job.plan.video->stages = {{.frame = {64, 48}, .blur = blur}};
        for (const Picture& frame : {job.Preview(), DecodeFrames(job.Run()).at(0)}) {
            // Column 29 is three pixels from the edge between red and green, while row 6 is far
            // from the edge between red and blue, so only a horizontal blur may change this pixel.
            // The next check is the same for the vertical direction.
            EXPECT_EQ(frame.At(29, 6).IsNear(kRed), blur.horizontal == 0) << frame.At(29, 6);
            EXPECT_EQ(frame.At(6, 21).IsNear(kRed), blur.vertical == 0) << frame.At(6, 21);
            // A blur that took in black from outside the frame would darken this corner.
            EXPECT_TRUE(frame.At(62, 46).IsNear(kWhite, 4)) << frame.At(62, 46);
        }
    }
}

TEST(Stages, BlurASmallPictureLikeALargeOne)
{
    constexpr std::uint8_t kRedBGRA[] = {0, 0, 255, 255};
    constexpr std::uint8_t kBlueBGRA[] = {255, 0, 0, 255};
    // The first inRedRows rows are red and the rest blue, so passing the full height gives a plain
    // red picture.
    const auto makePicture = [&](int inWidth, int inHeight, int inRedRows) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < inHeight; ++y) {
            const auto& pixel = y < inRedRows ? kRedBGRA : kBlueBGRA;
            for (int x = 0; x < inWidth; ++x)
                pixels.insert(pixels.end(), std::begin(pixel), std::end(pixel));
        }
        return BitmapSource{std::make_shared<Bitmap>(Bitmap{{inWidth, inHeight}, pixels})};
    };
    const Blur blur{4, 4};

    // A plain red picture has to stay red however it is blurred, even where the blur reaches past
    // its whole width or height. The sizes of one pixel go to TIFF, as MP4 needs even ones.
    const struct
    {
        const char* output;
        Container container;
        int width, height;
    } cases[] = {
        {"out.tif", Container::kTIFF, 1, 1},   {"out.tif", Container::kTIFF, 1, 16},
        {"out.tif", Container::kTIFF, 16, 16}, {"out.mp4", Container::kMP4, 2, 2},
        {"out.mp4", Container::kMP4, 16, 16},  {"out.mp4", Container::kMP4, 320, 24},
        {"out.mp4", Container::kMP4, 24, 320},
    };
    for (const auto& test : cases) {
        Job job(makePicture(test.width, test.height, test.height), test.output, test.container);
        job.plan.video->stages = {{.frame = {test.width, test.height}, .blur = blur}};
        job.settings.video->frameRate = kFrameRate_VideoPAL;
        // At 25 frames a second this makes the export one frame long.
        job.settings.end = Seconds(0.04);
        const Picture frame = DecodeFrames(job.Run()).at(0);
        for (const auto& [x, y] : {std::pair{0, 0}, {frame.width - 1, frame.height - 1}})
            EXPECT_TRUE(frame.At(x, y).IsNear(kRed))
                << test.output << ' ' << test.width << 'x' << test.height << ": " << frame.At(x, y);
    }

    // The counterpart to the plain pictures: here the blur has to show. Rows 7 and 8 meet at the
    // edge between red and blue and must both be mixed, while row 0 stays roughly red.
    Job column(makePicture(1, 16, 8), "out.tif", Container::kTIFF);
    column.plan.video->stages = {{.frame = {1, 16}, .blur = blur}};
    for (const Picture& frame : {column.Preview(), DecodeFrames(column.Run()).at(0)}) {
        EXPECT_TRUE(frame.At(0, 0).IsNear(kRed, 60)) << frame.At(0, 0);
        EXPECT_FALSE(frame.At(0, 7).IsNear(kRed)) << frame.At(0, 7);
        EXPECT_FALSE(frame.At(0, 8).IsNear(kBlue)) << frame.At(0, 8);
    }
}

TEST(Stages, WithANumberThatIsNoneFailTheExport)
{
    Job job(MakeFourColours("a.mp4", kOneFrame));
    job.plan.video->stages = {{.frame = {64, 48}, .motion = {.scale = {std::nan(""), 1}}}};
    EXPECT_EQ(job.Try().result, RQ::kExporterUnknownError);
}

TEST(Pictures, AreTurnedUpright)
{
    // Pixels twice as wide as high show whether the aspect turns with the picture: 2:1 becomes 1:2
    // at 90 and 270 degrees and stays 2:1 at 180.
    const Path plain =
        MakeFourColours("plain.mp4", {.seconds = 0.04, .audio = false, .options = "-vf setsar=2"});
    for (const std::string angle : {"90", "180", "270"}) {
        const Path turned =
            MakeMedia("a.mp4", "-i " + plain.string() + " -c copy -metadata:s:v rotate=" + angle);
        const Picture expected = DecodeFrames(turned).at(0);
        const Path output = Job(turned).Run();
        const Picture actual = DecodeFrames(output).at(0);
        // Without this, the comparison below would also pass if the rotation were ignored on both
        // sides.
        EXPECT_NE(actual.Sketch(), "RG/BW");
        EXPECT_EQ(actual.Sketch(), expected.Sketch()) << angle;
        EXPECT_EQ(actual.width, expected.width);
        EXPECT_EQ(ProbeStream(output, "v:0")["sample_aspect_ratio"], angle == "180" ? "2:1" : "1:2");
    }
}

TEST(Pictures, OfOddSizeFillTheNearestEvenFrame)
{
    Job job(MakeFourColours(
        "a.mov",
        {.width = 65, .height = 49, .seconds = 0.04, .audio = false, .options = "-c png -pix_fmt rgb24"}));
    // The default frame for 65x49 is 64x48, and coloured corners show that the picture fills it
    // without a black border.
    const Picture frame = DecodeFrames(job.Run()).at(0);
    EXPECT_EQ(frame.width, 64);
    EXPECT_TRUE(frame.At(0, 0).IsNear(kRed));
    EXPECT_TRUE(frame.At(63, 47).IsNear(kWhite));

    job.settings.video->frame.width = 65;
    EXPECT_EQ(job.Try().result, RQ::kExporterCodecError);
}

TEST(Pictures, KeepTheirColoursAndSayHowToReadThem)
{
    const Colour orange{0xE0, 0x70, 0x20};
    // The matrix is the one expected in the output. Where the source names none, its size decides:
    // 1280x320 counts as bt709 and 64x48 as smpte170m, even though both are exported at 64x48.
    // Reading bt709 data with the other matrix would turn the orange's red from 224 into about
    // 214, well outside the tolerances below.
    const struct
    {
        const char* size;
        const char* conversion;
        const char* options;
        const char* matrix;
    } cases[] = {
        {"64x48", "out_color_matrix=bt709", "-pix_fmt yuv420p -colorspace bt709", "bt709"},
        {"1280x320", "out_color_matrix=bt709", "-pix_fmt yuv420p", "bt709"},
        {"64x48", "out_color_matrix=bt601", "-pix_fmt yuv422p10le", "smpte170m"},
        {"64x48", "out_range=pc", "-pix_fmt yuvj420p", "smpte170m"},
        {"64x48", "out_range=pc:out_color_matrix=bt709",
         "-c ffv1 -pix_fmt yuv420p -color_range pc -colorspace bt709", "bt709"},
        {"64x48", "flags=neighbor", "-c png", "smpte170m"},
    };
    for (const auto& [size, conversion, options, matrix] : cases) {
        SCOPED_TRACE(options);
        Job job(MakeMedia("a.mkv", std::string("-f lavfi -i color=0xE07020:d=0.04:s=") + size +
                                       ",format=rgb24 -vf scale=" + conversion + ' ' + options));
        job.settings.video->frame = {64, 48};
        const Path output = job.Run();
        EXPECT_TRUE(job.Preview().At(32, 24).IsNear(orange, 3)) << job.Preview().At(32, 24);
        const Colour encoded = DecodeFrames(output).at(0).At(32, 24);
        EXPECT_TRUE(encoded.IsNear(orange, 5)) << encoded;
        EXPECT_EQ(ProbeStream(output, "v:0")["color_space"], matrix);
    }
}

TEST(Pictures, WithAlphaLieOverBlack)
{
    // White at a quarter of full opacity over black gives 255 * 0.25, or 64, and with the alpha
    // inverted 255 * 0.75, or 191. The last step leaves invertAlpha set, so ignoreAlpha has to win
    // over it.
    Job job(MakeMedia("a.png", "-f lavfi -i color=white@0.25:s=16x16,format=rgba -frames 1"));
    EXPECT_NEAR(job.Preview().At(8, 8).red, 64, 2);
    job.plan.video->overrides.invertAlpha = true;
    EXPECT_NEAR(job.Preview().At(8, 8).red, 191, 2);
    job.plan.video->overrides.ignoreAlpha = true;
    EXPECT_EQ(job.Preview().At(8, 8), kWhite);
}

TEST(Pictures, InMemoryReachATIFFUnchanged)
{
    const Bitmap bitmap{{3, 1}, {1, 2, 3, 255, 250, 128, 0, 255, 77, 255, 9, 255}};
    Job job(BitmapSource{std::make_shared<Bitmap>(bitmap)}, "out.tif", Container::kTIFF);
    // TIFF is lossless and the pixels are opaque, so the comparison allows no tolerance.
    EXPECT_EQ(DecodeFrames(job.Run()).at(0).pixels, Picture::FromBGRA(3, 1, bitmap.pixels).pixels);
}

} // namespace
} // namespace Codec::Test
