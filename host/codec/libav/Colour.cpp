/*
 * Works out what the numbers in a picture mean and writes the filters that turn one meaning into
 * another. ColourOf fills the gaps in a frame's tags, VideoColourFor derives limited-range YUV
 * from that, and Tag writes a colour back onto a frame. FormOf joins size, pixel format and colour
 * into the form that AddConversion compares before it adds to the caller's chain. No state is kept
 * between calls.
 */
#include "libav/Colour.h"

#include <string_view>

namespace Codec {
namespace {

bool IsHighDefinition(int inWidth, int inHeight)
{
    constexpr int kNarrowestHD = 1280;
    constexpr int kTallestSD = 576;
    // Either side is enough: 1280x544 counts by its width and 960x720 by its height, while 720x576
    // meets neither test.
    return inWidth >= kNarrowestHD || inHeight > kTallestSD;
}

AVColorSpace UsualMatrixFor(int inWidth, int inHeight)
{
    return IsHighDefinition(inWidth, inHeight) ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
}

/// As the scale filter calls it.
const char* NameOf(AVColorSpace inMatrix)
{
    switch (inMatrix) {
    case AVCOL_SPC_BT709:
        return "bt709";
    case AVCOL_SPC_FCC:
        return "fcc";
    case AVCOL_SPC_SMPTE240M:
        return "smpte240m";
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return "bt2020";
    default:
        // RGB ends up here too, because AddConversion names the matrix of both sides whatever they
        // are.
        return "bt601";
    }
}

const char* NameOf(ScaleMethod inMethod)
{
    switch (inMethod) {
    case ScaleMethod::kBilinear:
        return "bilinear";
    case ScaleMethod::kLanczos:
        return "lanczos";
    default:
        return "bicubic";
    }
}

bool IsFullRange(const AVFrame& inPicture)
{
    const std::string_view format = PixelFormatOf(inPicture).name;
    // Without a tag, only the yuvj formats and those with one or two components, such as grey,
    // count as full range. A tag wins over the format's name.
    if (inPicture.color_range == AVCOL_RANGE_UNSPECIFIED)
        return format.starts_with("yuvj") || PixelFormatOf(inPicture).nb_components <= 2;
    return inPicture.color_range == AVCOL_RANGE_JPEG;
}

} // namespace

Colour ColourOf(const AVFrame& inPicture)
{
    Colour colour{.primaries = inPicture.color_primaries, .transfer = inPicture.color_trc};
    // RGB and palette pictures keep the matrix and range that Colour starts with, whatever the
    // frame's own tags say about those two.
    if (PixelFormatOf(inPicture).flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL))
        return colour;
    const AVColorSpace matrix = inPicture.colorspace;
    // An RGB matrix on a picture that got this far contradicts its pixel format. Kept, it would
    // make IsRGB true for YUV data.
    const bool isTagged =
        matrix != AVCOL_SPC_UNSPECIFIED && matrix != AVCOL_SPC_RESERVED && matrix != AVCOL_SPC_RGB;
    colour.matrix = isTagged ? matrix : UsualMatrixFor(inPicture.width, inPicture.height);
    colour.range = IsFullRange(inPicture) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return colour;
}

Colour VideoColourFor(const Colour& inSource, const FrameFormat& inFormat)
{
    Colour colour = inSource;
    colour.range = AVCOL_RANGE_MPEG;
    // RGB has no YUV matrix to preserve, so the output size picks one: 1920x1080 gets BT.709 and
    // 720x480 gets SMPTE 170M.
    if (inSource.IsRGB())
        colour.matrix = UsualMatrixFor(inFormat.width, inFormat.height);

    // Left open, these two would be guessed from the new size. Computer graphics share the primaries of HD.
    if (inSource.IsRGB() || colour.matrix == AVCOL_SPC_BT709) {
        colour.primaries = colour.primaries == AVCOL_PRI_UNSPECIFIED ? AVCOL_PRI_BT709 : colour.primaries;
        colour.transfer = colour.transfer == AVCOL_TRC_UNSPECIFIED ? AVCOL_TRC_BT709 : colour.transfer;
    }
    return colour;
}

void Tag(AVFrame& ioPicture, const Colour& inColour)
{
    ioPicture.colorspace = inColour.matrix;
    ioPicture.color_range = inColour.range;
    ioPicture.color_primaries = inColour.primaries;
    ioPicture.color_trc = inColour.transfer;
}

PictureForm FormOf(const AVFrame& inPicture)
{
    return {inPicture.width, inPicture.height, static_cast<AVPixelFormat>(inPicture.format),
            ColourOf(inPicture)};
}

void AddConversion(FilterChain& ioChain, const PictureForm& inFrom, const PictureForm& inTo,
                   ScaleMethod inMethod)
{
    const Colour& from = inFrom.colour;
    const Colour& to = inTo.colour;
    // Primaries and transfer are not compared, since the filters below convert only size, pixel
    // format, matrix and range.
    if (inFrom.width == inTo.width && inFrom.height == inTo.height && inFrom.format == inTo.format &&
        from.matrix == to.matrix && from.range == to.range)
        return;

    // The quick ways between YUV and RGB are off by several levels.
    const char* const accuracy = from.IsRGB() || to.IsRGB() ? "+accurate_rnd+full_chroma_int" : "";
    ioChain.Add("scale=w=", inTo.width, ":h=", inTo.height, ":flags=", NameOf(inMethod), accuracy,
                ":in_color_matrix=", NameOf(from.matrix), ":in_range=", av_color_range_name(from.range),
                ":out_color_matrix=", NameOf(to.matrix), ":out_range=", av_color_range_name(to.range));
    // Pins the pixel format; otherwise libavfilter would be free to negotiate another one with the
    // next filter.
    ioChain.Add("format=", av_get_pix_fmt_name(inTo.format));
}

} // namespace Codec
