#pragma once

#include <host/foundation/TickTime.h>
#include <host/foundation/TimeDisplay.h>

#include <optional>
#include <string>
#include <string_view>

namespace ZUL {

/// A time, counted in whole frames and written for a display:
///
///     timecode      01:02:03:04        frames        93079
///     drop frame    01;02;03;04        samples       01:02:03:04000
///     milliseconds  01:02:03:160
///
/// The rate only matters for a display without one of its own. An unknown display counts frames, and an
/// invalid time is zero. Hours do not wrap at 24, since durations are written this way too.
class Timecode
{
public:
    Timecode(tzamediatypes::TickTime inTime, tzamediatypes::FrameRate inRate,
             tzamediatypes::TimeDisplay inDisplay);

    /// The start of the frame that the time lies in.
    tzamediatypes::TickTime GetTime() const;

    std::u16string GetString() const;

    /// Reads what GetString writes. Any of ":;." separates fields, and leading fields may be left out.
    /// Nothing for any other text, and for a time that does not fit.
    static std::optional<tzamediatypes::TickTime> StringToTime(std::u16string_view inText,
                                                               tzamediatypes::FrameRate inRate,
                                                               tzamediatypes::TimeDisplay inDisplay);

    /// The frames of a day of labels at inRate's whole count of labels a second, the dropped ones left out.
    /// A time of day wraps there, and not after a day of time, which a rate below its count of labels, such
    /// as 23.976 fps or 29.97 fps without dropped labels, reaches later.
    static std::int64_t FramesInADay(tzamediatypes::FrameRate inRate, bool inDropsFrames);

private:
    tzamediatypes::TimeDisplay mDisplay;
    tzamediatypes::FrameRate mRate;
    std::int64_t mFrame;
};

} // namespace ZUL
