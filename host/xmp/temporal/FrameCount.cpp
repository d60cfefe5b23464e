/*
 * Converts between ticks and the texts XMP uses for rates, frame counts and parts. Reading goes
 * from ParsePart to ParseFrameCount for each of its times, and from there to CountToTime, which
 * scales a count by its rate. Writing takes the reverse way and checks a bare count by reading it
 * back. The arithmetic is done in 128 bits and capped at kTime_Max.
 */
#include "FrameCount.h"

#include <host/foundation/Strings.h>

#include <algorithm>

namespace tzatemporalxmp {
namespace {

using tzacore::utility::StringToNumber;
using tzamediatypes::kTicksPerSecond;
using tzamediatypes::kTime_Max;
using Wide = __int128;

constexpr std::string_view kUnlimited = "maximum";
constexpr std::string_view kTimeComponent = "time:";
// Further decimals are cut off, which bounds the divisor to 10^9 times the frames and so keeps it
// within 128 bits.
constexpr std::size_t kMostDecimals = 9;

/// inNumber * inFactor / inDivisor, rounded, and within 64 bits. The last two are above 0.
std::int64_t Scale(std::int64_t inNumber, Wide inFactor, Wide inDivisor)
{
    constexpr Wide kLargest = kTime_Max.GetTicks();
    constexpr Wide kLargestProduct = kLargest * kLargest;
    // Widened before the sign is changed, as the lowest 64-bit number has no positive counterpart.
    // Working on the magnitude rounds halves away from zero on both sides.
    const Wide magnitude = inNumber < 0 ? -Wide(inNumber) : inNumber;
    // The division tests the size of the product before it is computed, so the multiplication
    // cannot overflow.
    const Wide scaled = magnitude > kLargestProduct / inFactor
                            ? kLargest
                            : std::min(kLargest, (magnitude * inFactor + inDivisor / 2) / inDivisor);
    return static_cast<std::int64_t>(inNumber < 0 ? -scaled : scaled);
}

/// A count should be whole, but some writers give seconds with decimals.
std::optional<TickTime> CountToTime(std::string_view inCount, Rate inRate)
{
    const std::size_t point = std::min(inCount.find('.'), inCount.size());
    const std::string_view decimals = inCount.substr(std::min(point + 1, inCount.size()), kMostDecimals);
    // The point is dropped and the divisor makes up for it: "1.5" at one frame a second becomes
    // the count 15 with a divisor of 10. Without a point, decimals is empty and the count is used
    // as it stands.
    const auto count = StringToNumber<std::int64_t>(std::string(inCount.substr(0, point)).append(decimals));
    if (!count)
        return std::nullopt;
    Wide divisor = inRate.frames;
    for (std::size_t i = 0; i < decimals.size(); ++i)
        divisor *= 10;
    return TickTime::TicksToTime(Scale(*count, Wide(inRate.seconds) * kTicksPerSecond, divisor));
}

} // namespace

std::optional<Rate> ParseRate(std::string_view inText)
{
    if (!inText.starts_with('f'))
        return std::nullopt;
    inText.remove_prefix(1);
    // For "30000s1001", basis is 5 and the rate is 30000 frames in 1001 seconds. Without an "s"
    // the whole text is the frames.
    const std::size_t basis = inText.find('s');
    const auto frames = StringToNumber<std::int64_t>(inText.substr(0, basis));
    const auto seconds =
        basis == std::string_view::npos ? 1 : StringToNumber<std::int64_t>(inText.substr(basis + 1));
    // An empty optional is not above 0, so these tests also turn away numbers that could not be
    // read.
    return frames > 0 && seconds > 0 ? std::optional(Rate{*frames, *seconds}) : std::nullopt;
}

std::string FormatRate(Rate inRate)
{
    return 'f' + std::to_string(inRate.frames) +
           (inRate.seconds == 1 ? "" : 's' + std::to_string(inRate.seconds));
}

std::optional<TickTime> ParseFrameCount(std::string_view inText, std::optional<Rate> inRate)
{
    if (inText == kUnlimited)
        return kTime_Max;
    const std::size_t ownRate = inText.find('f');
    // A rate in the text replaces inRate even if it cannot be read; the count is then unreadable
    // too. A plain "0" is the same time at any rate, so it needs none.
    if (ownRate != std::string_view::npos)
        inRate = ParseRate(inText.substr(ownRate));
    else if (inText == "0")
        return TickTime();
    return inRate ? CountToTime(inText.substr(0, ownRate), *inRate) : std::nullopt;
}

std::string FormatFrameCount(TickTime inTime, std::optional<Rate> inRate)
{
    if (inTime == kTime_Max)
        return std::string(kUnlimited);
    if (inRate) {
        std::string count =
            std::to_string(Scale(inTime.GetTicks(), inRate->frames, Wide(inRate->seconds) * kTicksPerSecond));
        // Scale rounds, so the count is used only if it reads back as the same time. At 25 frames
        // a second, 3 seconds give "75", while a time between two frames fails the test and is
        // written in ticks.
        if (CountToTime(count, *inRate) == inTime)
            return count;
    }
    return std::to_string(inTime.GetTicks()) + FormatRate(kTickRate);
}

TimeRange ParsePart(std::string_view inText)
{
    const std::size_t component = inText.find(kTimeComponent);
    if (component == std::string_view::npos)
        return {};
    std::string_view times = inText.substr(component + kTimeComponent.size());
    times = times.substr(0, times.find('/'));

    // A "d" introduces the duration, an "r" the end of the range.
    const std::size_t mark = times.find_first_of("dr");
    // Bare counts here are seconds, as a part has no track to give a rate. "75f25d50f25" starts at
    // 3 and lasts 2, and "3r5" gives the same range.
    const std::optional<TickTime> start = ParseFrameCount(times.substr(0, mark), Rate());
    if (mark == std::string_view::npos)
        return {start.value_or(TickTime())};
    const std::optional<TickTime> second = ParseFrameCount(times.substr(mark + 1), Rate());
    if (!start || !second)
        return {};
    // An end before the start gives an empty range instead of a negative duration.
    return {*start, std::max(TickTime(), times[mark] == 'r' ? *second - *start : *second)};
}

std::string FormatPart(const TimeRange& inRange)
{
    return std::string("/")
        .append(kTimeComponent)
        .append(FormatFrameCount(inRange.start, Rate()))
        .append("d")
        .append(FormatFrameCount(inRange.duration, Rate()));
}

} // namespace tzatemporalxmp
