#pragma once

#include <host/foundation/FrameRate.h>

#include <compare>
#include <limits>

namespace tzamediatypes {

/// A media time or duration in ticks; zero by default.
/// Arithmetic never overflows: it stops at kTime_Max and at its negative. kTime_Invalid, which sorts
/// below every time, stays invalid.
class TickTime
{
public:
    constexpr TickTime() = default;

    static constexpr TickTime TicksToTime(std::int64_t inTicks)
    {
        TickTime time;
        time.mTicks = inTicks;
        return time;
    }

    /// The start of a frame.
    static TickTime FrameToTime(std::int64_t inFrame, FrameRate inRate);

    /// To the nearest tick. Invalid for NaN.
    static TickTime SecondsToTime(double inSeconds);

    constexpr std::int64_t GetTicks() const { return mTicks; }
    constexpr bool IsValid() const { return mTicks != std::numeric_limits<std::int64_t>::min(); }
    double ToSeconds() const;

    /// The frame that this time lies in. 0 for a rate of zero or an invalid time.
    std::int64_t ToFrame64(FrameRate inRate) const;

    friend constexpr auto operator<=>(TickTime, TickTime) = default;
    friend TickTime operator+(TickTime inLeft, TickTime inRight);
    friend TickTime operator-(TickTime inLeft, TickTime inRight);

private:
    std::int64_t mTicks = 0;
};

inline constexpr TickTime kTime_Zero;
inline constexpr TickTime kTime_Invalid = TickTime::TicksToTime(std::numeric_limits<std::int64_t>::min());
inline constexpr TickTime kTime_Max = TickTime::TicksToTime(std::numeric_limits<std::int64_t>::max());

/// inNumerator / inDenominator seconds, to the nearest tick. Invalid unless inDenominator is above 0.
TickTime RatioTimeToTime(std::int64_t inNumerator, std::int64_t inDenominator);

} // namespace tzamediatypes
