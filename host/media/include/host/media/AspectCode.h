#pragma once

#include <host/foundation/PixelAspectRatio.h>

#include <optional>

namespace RQ {

/// The shape of the whole frame on the screen. A number that is not listed counts as kMatchSource.
enum class AspectCode : std::int32_t
{
    kMatchSource = 0,
    kSquarePixels = 1,
    k4x3 = 2,
    k16x9 = 3,
    k221x100 = 4,
};

/// The pixel aspect that gives a frame of that size the code's shape; the two standard-definition frames
/// get their customary values. Nothing for kMatchSource.
std::optional<tzamediatypes::PixelAspectRatio> GetPixelAspectForCode(AspectCode inCode, std::uint32_t inWidth,
                                                                     std::uint32_t inHeight);

} // namespace RQ
