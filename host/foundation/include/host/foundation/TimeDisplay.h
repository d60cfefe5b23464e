#pragma once

#include <host/foundation/FrameRate.h>

namespace tzamediatypes {

/// How a time is counted and written.
enum class TimeDisplay : std::int32_t
{
    k24 = 100,
    k25 = 101,
    k2997Drop = 102,
    k2997NonDrop = 103,
    k30 = 104,
    k50 = 105,
    k5994Drop = 106,
    k5994NonDrop = 107,
    k60 = 108,
    kFrames = 109,
    k23976 = 110,
    kAudioSamples = 200,
    kMilliseconds = 201,
    kUnknown = 999,
};

/// The timecode of a video rate, kAudioSamples for a rate above 1000, and inOtherwise for the rest.
/// inDropFrame only matters at 29.97 and 59.94.
TimeDisplay GetTimeDisplayForFrameRate(FrameRate inRate, bool inDropFrame,
                                       TimeDisplay inOtherwise = TimeDisplay::kFrames);

/// The rate that a display counts in; inOtherwise for frames, audio samples and unknown displays.
FrameRate GetFrameRateForTimeDisplay(TimeDisplay inDisplay, FrameRate inOtherwise);

constexpr bool IsTimeDisplayDropFrame(TimeDisplay inDisplay)
{
    return inDisplay == TimeDisplay::k2997Drop || inDisplay == TimeDisplay::k5994Drop;
}

} // namespace tzamediatypes
