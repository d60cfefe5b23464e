/*
 * Allocates pictures and blocks of samples and fills them. Blend and Weave each hand a row
 * function to Combine, which walks the planes of both pictures; SamplesAfter takes a block from
 * Silence and overwrites it through CopySamples. Source frames are only read, and libav's failures
 * are raised through Check.
 */
#include "libav/Frames.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Codec {
namespace {

// The pixels start out undefined, so callers must fill the picture. Size and format are set first
// because the buffer is measured from them.
MutableFrame NewPicture(int inWidth, int inHeight, int inFormat)
{
    MutableFrame picture = NewFrame();
    picture->width = inWidth;
    picture->height = inHeight;
    picture->format = inFormat;
    Check(av_frame_get_buffer(picture.get(), 0));
    return picture;
}

// One row of one plane, as Combine passes it to the row function. byteCount leaves out the padding
// at the end of a row.
struct RowSet
{
    // Counted within the plane, so chroma rows alternate between fields on their own count.
    int index;
    int byteCount;
    const std::uint8_t* first;
    const std::uint8_t* second;
    std::uint8_t* result;
};

/// Makes a picture of two, row by row in every plane.
template <class CombineRows>
MutableFrame Combine(const AVFrame& inFirst, const AVFrame& inSecond, CombineRows inCombine)
{
    const auto format = static_cast<AVPixelFormat>(inFirst.format);
    MutableFrame result = NewPicture(inFirst.width, inFirst.height, format);
    // Timestamp and colour tags come from the first picture; those of the second are dropped.
    Check(av_frame_copy_props(result.get(), &inFirst));

    for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
        const int shift = plane == 0 ? 0 : PixelFormatOf(inFirst).log2_chroma_h;
        const int byteCount = av_image_get_linesize(format, inFirst.width, plane);
        // Rounds up, so that an odd height keeps its last chroma row: 5 rows at a shift of 1 give
        // 3.
        for (int row = 0; row < AV_CEIL_RSHIFT(inFirst.height, shift); ++row) {
            const auto rowOf = [&](const AVFrame& inFrame) {
                return inFrame.data[plane] + std::ptrdiff_t{row} * inFrame.linesize[plane];
            };
            inCombine(RowSet{row, byteCount, rowOf(inFirst), rowOf(inSecond), rowOf(*result)});
        }
    }
    return result;
}

AVSampleFormat SampleFormatOf(const AVFrame& inSamples)
{
    return static_cast<AVSampleFormat>(inSamples.format);
}

} // namespace

MutableFrame BlackPicture(int inWidth, int inHeight, AVPixelFormat inFormat)
{
    MutableFrame picture = NewPicture(inWidth, inHeight, inFormat);
    const int* const sizes = picture->linesize;
    const std::ptrdiff_t rowBytes[] = {sizes[0], sizes[1], sizes[2], sizes[3]};
    // Black is not all zero bytes in limited-range YUV, where luma starts at 16, so the fill has
    // to know format and range.
    Check(av_image_fill_black(picture->data, rowBytes, inFormat, AVCOL_RANGE_MPEG, inWidth, inHeight));
    return picture;
}

MutableFrame PictureOf(const Bitmap& inBitmap)
{
    MutableFrame picture = NewPicture(inBitmap.format.width, inBitmap.format.height, AV_PIX_FMT_BGRA);
    // The bitmap and the frame each have their own row length, as libav may pad its rows; the copy
    // therefore goes row by row.
    const auto rowBytes = static_cast<int>(inBitmap.RowBytes());
    av_image_copy_plane(picture->data[0], picture->linesize[0], inBitmap.pixels.data(), rowBytes, rowBytes,
                        picture->height);
    return picture;
}

MutableFrame Blend(const AVFrame& inFirst, const AVFrame& inSecond, double inShareOfSecond)
{
    static constexpr int kWhole = 256;
    // The share becomes a whole number from 0 to 256. At 0.5 the weight is 128, and bytes 10 and
    // 21 give (1280 + 2688 + 128) / 256 = 16.
    const auto weight = static_cast<int>(std::lround(inShareOfSecond * kWhole));
    return Combine(inFirst, inSecond, [weight](RowSet inRows) {
        for (int i = 0; i < inRows.byteCount; ++i) {
            const int sum = inRows.first[i] * (kWhole - weight) + inRows.second[i] * weight;
            // Adding half of kWhole rounds to nearest. Each byte is mixed alone, which is why
            // components must have eight bits: a wider one would lose the carry between its bytes.
            inRows.result[i] = static_cast<std::uint8_t>((sum + kWhole / 2) / kWhole);
        }
    });
}

MutableFrame Weave(const AVFrame& inUpperField, const AVFrame& inLowerField)
{
    return Combine(inUpperField, inLowerField, [](RowSet inRows) {
        // Rows count from 0, so the top row comes from the upper field.
        std::memcpy(inRows.result, inRows.index % 2 == 0 ? inRows.first : inRows.second, inRows.byteCount);
    });
}

MutableFrame Silence(const AVFrame& inModel, int inCount)
{
    MutableFrame samples = NewFrame();
    samples->format = inModel.format;
    samples->sample_rate = inModel.sample_rate;
    samples->nb_samples = inCount;
    Check(av_channel_layout_copy(&samples->ch_layout, &inModel.ch_layout));
    // Needs format, layout and count to be set already. A count of zero is refused and raised.
    Check(av_frame_get_buffer(samples.get(), 0));
    // Silence is not zero in every format: unsigned 8-bit samples rest at 128.
    Check(av_samples_set_silence(samples->extended_data, 0, inCount, inModel.ch_layout.nb_channels,
                                 SampleFormatOf(inModel)));
    return samples;
}

void CopySamples(const AVFrame& inFrom, int inFromOffset, AVFrame& ioTo, int inToOffset)
{
    // From offset 200 of 1000 samples to offset 100 of 500, this is min(800, 400) = 400. Offsets
    // must lie within their blocks, or the count turns negative.
    const int count = std::min(inFrom.nb_samples - inFromOffset, ioTo.nb_samples - inToOffset);
    Check(av_samples_copy(ioTo.extended_data, inFrom.extended_data, inToOffset, inFromOffset, count,
                          inFrom.ch_layout.nb_channels, SampleFormatOf(inFrom)));
}

MutableFrame SamplesAfter(const AVFrame& inSamples, int inSkipped)
{
    // Skipping 100 of 1024 leaves a block of 924, which the copy then overwrites completely.
    MutableFrame rest = Silence(inSamples, inSamples.nb_samples - inSkipped);
    CopySamples(inSamples, inSkipped, *rest, 0);
    return rest;
}

} // namespace Codec
