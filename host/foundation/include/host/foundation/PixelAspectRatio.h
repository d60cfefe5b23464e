#pragma once

#include <cstdint>
#include <string>

namespace tzamediatypes {

/// A pixel's width to its height, with the terms as they were given; square by default.
class PixelAspectRatio
{
public:
    constexpr PixelAspectRatio() = default;
    constexpr PixelAspectRatio(std::uint32_t inNumerator, std::uint32_t inDenominator)
        : mNumerator(inNumerator), mDenominator(inDenominator)
    {}

    constexpr std::uint32_t GetNumerator() const { return mNumerator; }
    constexpr std::uint32_t GetDenominator() const { return mDenominator; }

    /// A ratio with a zero term counts as square.
    constexpr double ToDouble() const
    {
        return mNumerator == 0 || mDenominator == 0 ? 1.0 : static_cast<double>(mNumerator) / mDenominator;
    }

    /// For example "1.0" or "0.9091".
    std::u16string GetDisplayString() const;

    /// By value: 10:11 equals 20:22.
    friend constexpr bool operator==(PixelAspectRatio inLeft, PixelAspectRatio inRight)
    {
        return inLeft.ToDouble() == inRight.ToDouble();
    }

private:
    std::uint32_t mNumerator = 1;
    std::uint32_t mDenominator = 1;
};

inline constexpr PixelAspectRatio kPixelAspectRatio_Square;
inline constexpr PixelAspectRatio kPixelAspectRatio_DVNTSC{10, 11};

} // namespace tzamediatypes
