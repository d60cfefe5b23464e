#include <host/media/AspectCode.h>

namespace RQ {
namespace {

using tzamediatypes::PixelAspectRatio;

struct CustomaryAspect
{
    AspectCode code;
    std::uint32_t width;
    std::uint32_t height;
    PixelAspectRatio aspect;
};

// In these frames the picture proper is a little narrower than the 720 pixels.
constexpr CustomaryAspect kCustomaryAspects[] = {
    {AspectCode::k4x3, 720, 480, {10, 11}},
    {AspectCode::k4x3, 720, 576, {768, 702}},
    {AspectCode::k16x9, 720, 480, {7680, 6336}},
    {AspectCode::k16x9, 720, 576, {1024, 702}},
};

} // namespace

std::optional<PixelAspectRatio> GetPixelAspectForCode(AspectCode inCode, std::uint32_t inWidth,
                                                      std::uint32_t inHeight)
{
    for (const CustomaryAspect& customary : kCustomaryAspects) {
        if (customary.code == inCode && customary.width == inWidth && customary.height == inHeight)
            return customary.aspect;
    }
    switch (inCode) {
    case AspectCode::kSquarePixels:
        return tzamediatypes::kPixelAspectRatio_Square;
    case AspectCode::k4x3:
        return PixelAspectRatio(inHeight * 4, inWidth * 3);
    case AspectCode::k16x9:
        return PixelAspectRatio(inHeight * 16, inWidth * 9);
    case AspectCode::k221x100:
        return PixelAspectRatio(inHeight * 221, inWidth * 100);
    default:
        return std::nullopt;
    }
}

} // namespace RQ
