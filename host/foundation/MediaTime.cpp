/*
 * Does the arithmetic of times counted in whole ticks and of frame rates kept as ticks per frame.
 * Products and sums are computed in 128 bits and pass through Saturate, so they stop at the
 * largest time instead of overflowing. Invalid times stay invalid through addition and
 * subtraction.
 */
#include <host/foundation/TickTime.h>

#include <algorithm>
#include <cmath>

namespace tzamediatypes {
namespace {

TickTime Saturate(__int128 inTicks)
{
    const __int128 limit = kTime_Max.GetTicks();
    return TickTime::TicksToTime(static_cast<std::int64_t>(std::clamp(inTicks, -limit, limit)));
}

/// The NTSC rate that a value such as 23.976 or 59.94 is short for, or zero.
FrameRate MatchNTSCRate(double inFramesPerSecond)
{
    constexpr double kTolerance = 2e-6;
    constexpr double kHighestNominalRate = 240;
    // 23.976 * 1.001 is 23.999976, which is 0.000024 from 24 and within the tolerance of 0.000048,
    // so the rate is 24000/1001. For 24 the product is 24.024, too far off, and it stays a plain
    // rate.
    const double nominal = std::round(inFramesPerSecond * 1.001);
    if (nominal > kHighestNominalRate || std::abs(inFramesPerSecond * 1.001 - nominal) > nominal * kTolerance)
        return {};
    return FrameRate::FromRatio(static_cast<std::int32_t>(nominal) * 1000, 1001);
}

} // namespace

FrameRate::FrameRate(double inFramesPerSecond)
{
    if (!std::isfinite(inFramesPerSecond) || inFramesPerSecond <= 0)
        return;
    *this = MatchNTSCRate(inFramesPerSecond);
    // Any other rate is kept as its frame length, rounded to a whole tick.
    if (IsZero())
        *this = Create(TickTime::SecondsToTime(1 / inFramesPerSecond).GetTicks());
}

TickTime TickTime::FrameToTime(std::int64_t inFrame, FrameRate inRate)
{
    return Saturate(static_cast<__int128>(inFrame) * inRate.GetTicksPerFrame());
}

TickTime TickTime::SecondsToTime(double inSeconds)
{
    constexpr double kBeyondEveryTime = 1e20;
    if (std::isnan(inSeconds))
        return kTime_Invalid;
    // The clamp below brings infinities into the range of __int128 before the cast; Saturate then
    // applies the real limit.
    const double ticks = std::round(inSeconds * static_cast<double>(kTicksPerSecond));
    return Saturate(static_cast<__int128>(std::clamp(ticks, -kBeyondEveryTime, kBeyondEveryTime)));
}

double TickTime::ToSeconds() const
{
    return static_cast<double>(mTicks) / static_cast<double>(kTicksPerSecond);
}

std::int64_t TickTime::ToFrame64(FrameRate inRate) const
{
    if (inRate.IsZero() || !IsValid())
        return 0;
    const std::int64_t period = inRate.GetTicksPerFrame();
    // Rounds down, also before zero: with a period of 10, tick -1 is in frame -1, not 0.
    return mTicks / period - (mTicks % period < 0 ? 1 : 0);
}

TickTime operator+(TickTime inLeft, TickTime inRight)
{
    if (!inLeft.IsValid() || !inRight.IsValid())
        return kTime_Invalid;
    return Saturate(static_cast<__int128>(inLeft.mTicks) + inRight.mTicks);
}

TickTime operator-(TickTime inLeft, TickTime inRight)
{
    // The right side is checked before it is negated; operator+ checks the left.
    return inRight.IsValid() ? inLeft + TickTime::TicksToTime(-inRight.mTicks) : kTime_Invalid;
}

TickTime RatioTimeToTime(std::int64_t inNumerator, std::int64_t inDenominator)
{
    if (inDenominator <= 0)
        return kTime_Invalid;
    // Half the denominator, with the numerator's sign, rounds to nearest: -7 over 2 becomes -8 / 2
    // = -4.
    const std::int64_t half = inNumerator < 0 ? -(inDenominator / 2) : inDenominator / 2;
    return Saturate((static_cast<__int128>(inNumerator) * kTicksPerSecond + half) / inDenominator);
}

} // namespace tzamediatypes
