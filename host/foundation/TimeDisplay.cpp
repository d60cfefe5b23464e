/*
 * Translates between time displays and frame rates by searching one table from the top, in either
 * direction.
 */
#include <host/foundation/TimeDisplay.h>

#include <utility>

namespace tzamediatypes {
namespace {

/// Where two displays share a rate, the drop-frame one comes first.
constexpr std::pair<TimeDisplay, FrameRate> kTimecodeRates[] = {
    {TimeDisplay::k23976, kFrameRate_23976},
    {TimeDisplay::k24, kFrameRate_Film24},
    {TimeDisplay::k25, kFrameRate_VideoPAL},
    {TimeDisplay::k2997Drop, kFrameRate_VideoNTSC},
    {TimeDisplay::k2997NonDrop, kFrameRate_VideoNTSC},
    {TimeDisplay::k30, kFrameRate_Video30},
    {TimeDisplay::k50, kFrameRate_VideoPAL_HD},
    {TimeDisplay::k5994Drop, kFrameRate_VideoNTSC_HD},
    {TimeDisplay::k5994NonDrop, kFrameRate_VideoNTSC_HD},
    {TimeDisplay::k60, kFrameRate_Video60},
    {TimeDisplay::kMilliseconds, ZUL::kFrameRate_Video1000},
};

} // namespace

TimeDisplay GetTimeDisplayForFrameRate(FrameRate inRate, bool inDropFrame, TimeDisplay inOtherwise)
{
    for (const auto& [display, rate] : kTimecodeRates) {
        // For kFrameRate_VideoNTSC, a caller that wants drop-frame gets the first match,
        // k2997Drop. For others that row is skipped and k2997NonDrop is found.
        if (rate == inRate && (inDropFrame || !IsTimeDisplayDropFrame(display)))
            return display;
    }
    // A rate above the millisecond rate, such as 48000, is taken for an audio sample rate.
    return inRate.GetValue() > ZUL::kFrameRate_Video1000.GetValue() ? TimeDisplay::kAudioSamples
                                                                    : inOtherwise;
}

FrameRate GetFrameRateForTimeDisplay(TimeDisplay inDisplay, FrameRate inOtherwise)
{
    for (const auto& [display, rate] : kTimecodeRates) {
        if (display == inDisplay)
            return rate;
    }
    // Displays without a row, such as kAudioSamples, have no rate of their own.
    return inOtherwise;
}

} // namespace tzamediatypes
