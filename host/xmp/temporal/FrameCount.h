#pragma once

#include <host/xmp/Ingredient.h>

#include <optional>
#include <string_view>

/// The texts in which XMP writes times:
///
///     rate          f25  f30000s1001
///     frame count   75  75f25  75f30000s1001  maximum
///     part          /time:75f25  /content/time:75f25d50f25  time:3r5
namespace tzatemporalxmp {

/// So many frames in so many seconds. The default is the rate of a count for which none is given anywhere.
struct Rate
{
    std::int64_t frames = 1;
    std::int64_t seconds = 1;
};

inline constexpr Rate kTickRate{tzamediatypes::kTicksPerSecond};

std::optional<Rate> ParseRate(std::string_view inText);
std::string FormatRate(Rate inRate);

/// To the nearest tick, and at most kTime_Max. inRate is for a count that names none.
std::optional<TickTime> ParseFrameCount(std::string_view inText, std::optional<Rate> inRate);

/// A bare count where inRate can express the time exactly, otherwise one of ticks that names its rate.
std::string FormatFrameCount(TickTime inTime, std::optional<Rate> inRate);

/// The whole time range for a part that names no time, or none that can be read.
TimeRange ParsePart(std::string_view inText);

/// A part that ParsePart reads back as inRange, in whole seconds where they are exact.
std::string FormatPart(const TimeRange& inRange);

inline constexpr std::string_view kWholeTimePart = "/time:0";

} // namespace tzatemporalxmp
