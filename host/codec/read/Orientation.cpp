/*
 * Reduces the display matrix of a stream or a picture to a swap of axes and two mirrorings,
 * judging by the size and sign of its entries; absent or short data gives nothing.
 */
#include "read/Orientation.h"

#include <cstdlib>
#include <cstring>

namespace Codec {
namespace {

/// A display matrix takes the stored pixel (x, y) to (a x + c y, b x + d y).
struct DisplayMatrix
{
    std::int32_t a, b, u;
    std::int32_t c, d, v;
    std::int32_t x, y, w;
};

std::optional<Orientation> FromDisplayMatrix(const std::uint8_t* inBytes, std::size_t inSize)
{
    DisplayMatrix matrix{};
    if (!inBytes || inSize < sizeof matrix)
        return std::nullopt;
    std::memcpy(&matrix, inBytes, sizeof matrix);
    // When b outweighs a, a stored row runs down the upright picture, so the axes swap. Then c
    // tells left from right and b top from bottom: a = d = 0, b = 1, c = -1 gives {true, true,
    // false}. A tie does not swap.
    if (std::llabs(matrix.b) > std::llabs(matrix.a))
        return Orientation{true, matrix.c < 0, matrix.b < 0};
    return Orientation{false, matrix.a < 0, matrix.d < 0};
}

} // namespace

std::optional<Orientation> OrientationOf(const AVStream& inStream)
{
    std::size_t size = 0;
    const std::uint8_t* const bytes = av_stream_get_side_data(&inStream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    return FromDisplayMatrix(bytes, size);
}

std::optional<Orientation> OrientationOf(const AVFrame& inPicture)
{
    const AVFrameSideData* const data = av_frame_get_side_data(&inPicture, AV_FRAME_DATA_DISPLAYMATRIX);
    return data ? FromDisplayMatrix(data->data, data->size) : std::nullopt;
}

} // namespace Codec
