#include <host/media/AspectCode.h>

#include <algorithm>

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

/// Terms that do not fit are scaled down together.
PixelAspectRatio FitTerms(std::uint64_t inNumerator, std::uint64_t inDenominator)
{
    const std::uint64_t divisor = (std::max(inNumerator, inDenominator) >> 32) + 1;
    return {static_cast<std::uint32_t>(inNumerator / divisor),
            static_cast<std::uint32_t>(inDenominator / divisor)};
}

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
        return FitTerms(inHeight * 4ULL, inWidth * 3ULL);
    case AspectCode::k16x9:
        return FitTerms(inHeight * 16ULL, inWidth * 9ULL);
    case AspectCode::k221x100:
        return FitTerms(inHeight * 221ULL, inWidth * 100ULL);
    default:
        return std::nullopt;
    }
}

} // namespace RQ
